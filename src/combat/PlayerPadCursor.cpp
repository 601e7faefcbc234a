#include "combat/PlayerPadCursor.hpp"

#include "buildings/BuildingButton.hpp"
#include "economy/Upgrades.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "world/GameManager.hpp"

using engine::Gamepad;
using engine::PadButton;

void PlayerPadCursor::Update() {
    bool padInUse = Gamepad::inUse();
    if (cursor && cursor->activeSelf() != padInUse) cursor->SetActive(padInUse);
    GameManager* game = GameManager::instance.get();
    if (!padInUse || !game || game->isPaused) return;
    PointAhead();
    if (game->isBuildingUnderPlacement) {
        if (Gamepad::GetButtonDown(PadButton::A)) Click(0);
        if (Gamepad::GetButtonDown(PadButton::B)) Click(1);
    } else if (Gamepad::GetButtonDown(PadButton::LeftShoulder)) {
        PickUp(-1);
    } else if (Gamepad::GetButtonDown(PadButton::RightShoulder)) {
        PickUp(1);
    }
    if (Gamepad::GetButtonDown(PadButton::X) && Upgrades::instance) Upgrades::instance->OpenUpgradeWindow();
}

void PlayerPadCursor::PointAhead() {
    engine::Vec2 aim = transform().position() + transform().right() * reach;
    if (cursor) cursor->transform().SetPosition(aim);
    if (engine::Camera* camera = engine::Camera::main()) engine::Input::MoveMouse(camera->WorldToScreenPoint(aim));
}

// The menu wraps round at both ends; the button makes its own checks (night,
// balances, the tutorial's locks do not apply to quick picks).
void PlayerPadCursor::PickUp(int step) {
    const auto& buttons = GameManager::instance->buildingButtons;
    int count = static_cast<int>(buttons.size());
    if (count == 0) return;
    selected_ = selected_ < 0 ? (step > 0 ? 0 : count - 1) : (selected_ + step + count) % count;
    if (const auto& button = buttons[static_cast<std::size_t>(selected_)]) button->OnClick();
}

void PlayerPadCursor::Click(int button) {
    engine::Input::PressMouse(button);
    engine::Input::ReleaseMouse(button);
}
