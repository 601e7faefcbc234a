#include "combat/PlayerPadCursor.hpp"

#include "buildings/BuildingButton.hpp"
#include "economy/Upgrades.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "world/GameManager.hpp"

using engine::Gamepad;
using engine::PadButton;

void PlayerPadCursor::Update() {
    bool padInUse = Gamepad::inUse();
    if (cursor && cursor->activeSelf() != padInUse) cursor->SetActive(padInUse);
    GameManager* game = GameManager::instance.get();
    if (!padInUse || !game || game->isPaused) return;
    if (MenuOpen()) return ChooseInMenu();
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

bool PlayerPadCursor::MenuOpen() const { return menu.window && menu.window->activeInHierarchy() && !menu.buttons.empty(); }

// The pointer rests on the chosen button, which shows its hover look.
void PlayerPadCursor::ChooseInMenu() {
    std::size_t count = menu.buttons.size();
    if (Gamepad::GetButtonDown(PadButton::DpadDown)) menuChoice_ = (menuChoice_ + 1) % count;
    if (Gamepad::GetButtonDown(PadButton::DpadUp)) menuChoice_ = (menuChoice_ + count - 1) % count;
    bool close = Gamepad::GetButtonDown(PadButton::B);
    const auto& button = menu.buttons[close ? count - 1 : menuChoice_];
    if (!button) return;
    auto* rect = button->GetComponent<engine::ui::RectTransform>();
    if (rect) engine::Input::MoveMouse(rect->ScreenRect().Center());
    if (close || Gamepad::GetButtonDown(PadButton::A)) Click(0);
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
