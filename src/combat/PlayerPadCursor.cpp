/*
 * Lets a game controller play through the mouse: it moves the pointer and sends clicks, so buttons
 * and building placement receive them as mouse input. Each frame Update gives an open menu the
 * first claim; without one, the pointer is held ahead of the character and the pad's buttons act
 * on the map. The menu choice, the building last picked and the button list of the open stat panel
 * are kept from frame to frame.
 */
#include "combat/PlayerPadCursor.hpp"

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "buildings/StatPanel.hpp"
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
    // Switched only on a change of device, not set anew each frame.
    if (cursor && cursor->activeSelf() != padInUse) cursor->SetActive(padInUse);
    GameManager* game = GameManager::instance.get();
    if (!padInUse || !game) return;
    // Stands before the pause test, so menus can be worked while the game is paused. An open menu
    // uses up the frame: no aiming and no shortcuts.
    if (const Menu* open = OpenMenu()) return ChooseInMenu(*open);
    if (game->isPaused || !character) return;
    // Comes before the clicks, which land wherever the pointer is.
    PointAhead();
    // During placement A sends mouse button 0 and B button 1, and the shoulder buttons are
    // ignored, so no other building can be picked meanwhile.
    if (game->isBuildingUnderPlacement) {
        if (Gamepad::GetButtonDown(PadButton::A)) Click(0);
        if (Gamepad::GetButtonDown(PadButton::B)) Click(1);
    } else if (Gamepad::GetButtonDown(PadButton::LeftShoulder)) {
        PickUp(-1);
    } else if (Gamepad::GetButtonDown(PadButton::RightShoulder)) {
        PickUp(1);
    } else if (Gamepad::GetButtonDown(PadButton::A)) {
        Click(0);
    }
    if (Gamepad::GetButtonDown(PadButton::X) && Upgrades::instance) Upgrades::instance->OpenUpgradeWindow();
    if (Gamepad::GetButtonDown(PadButton::Y)) PressPanelAction();
}

const PlayerPadCursor::Menu* PlayerPadCursor::OpenMenu() {
    // The order of the list is the priority when several windows are open; building panels come
    // after all of them.
    for (const Menu& menu : menus)
        if (menu.window && menu.window->activeInHierarchy() && !menu.buttons.empty()) return &menu;
    return OpenStatPanel();
}

// A building's panel is a menu of its own buttons, the cross its way back.
const PlayerPadCursor::Menu* PlayerPadCursor::OpenStatPanel() {
    // If several panels are open, the last in the building list is taken. Update has already made
    // sure that the game manager exists.
    StatPanel* open = nullptr;
    for (const auto& building : GameManager::instance->allPlacedBuildings)
        if (building && building->statPanel && building->statPanel->gameObject().activeInHierarchy())
            open = building->statPanel.get();
    if (!open) return nullptr;
    // The buttons are gathered when a different panel opens, not every frame.
    if (statPanel_.get() != open) {
        statPanel_ = open;
        statMenu_ = {open->gameObject(), {}, nullptr};
        for (engine::ui::Button* button : open->gameObject().GetComponentsInChildren<engine::ui::Button>()) {
            if (button->gameObject().name == "Close")
                statMenu_.back = button;
            else
                statMenu_.buttons.emplace_back(button);
        }
        // The cross goes last, so one step up from the first button reaches it.
        if (statMenu_.back) statMenu_.buttons.push_back(statMenu_.back);
    }
    return &statMenu_;
}

// The pointer rests on the chosen button, which shows its hover look.
void PlayerPadCursor::ChooseInMenu(const Menu& menu) {
    // Another window starts at its first button; the same window opened again keeps the earlier
    // choice.
    if (choosingIn_ != menu.window.get()) {
        choosingIn_ = menu.window.get();
        menuChoice_ = 0;
    }
    std::size_t count = menu.buttons.size();
    if (Gamepad::GetButtonDown(PadButton::DpadDown)) menuChoice_ = (menuChoice_ + 1) % count;
    // count is added before the 1 is taken off because the index is unsigned: with 4 buttons, 0
    // becomes (0 + 4 - 1) % 4 = 3.
    if (Gamepad::GetButtonDown(PadButton::DpadUp)) menuChoice_ = (menuChoice_ + count - 1) % count;
    // B ends the frame's handling even in a menu with no way back, where it does nothing.
    if (Gamepad::GetButtonDown(PadButton::B)) {
        if (menu.back) Press(*menu.back);
        return;
    }
    // The remainder is taken again in case the same window now has fewer buttons than when the
    // choice was made.
    if (const auto& button = menu.buttons[menuChoice_ % count]) {
        if (Gamepad::GetButtonDown(PadButton::A))
            Press(*button);
        else if (auto* rect = button->GetComponent<engine::ui::RectTransform>())
            engine::Input::MoveMouse(rect->ScreenRect().Center());
    }
}

void PlayerPadCursor::PointAhead() {
    // A point `reach` units along the facing: from (3, 2), facing up with a reach of 2, it is (3,
    // 4). The cursor takes it in world units, the mouse in screen units.
    engine::Vec2 aim = character->position() + character->right() * reach;
    if (cursor) cursor->transform().SetPosition(aim);
    if (engine::Camera* camera = engine::Camera::main()) engine::Input::MoveMouse(camera->WorldToScreenPoint(aim));
}

// The menu wraps round at both ends; the button makes its own checks (night,
// balances, the tutorial's locks do not apply to quick picks).
void PlayerPadCursor::PickUp(int step) {
    const auto& buttons = GameManager::instance->buildingButtons;
    int count = static_cast<int>(buttons.size());
    if (count == 0) return;
    // A negative selection means nothing picked yet: a step right starts at the first building, a
    // step left at the last. Adding count keeps the remainder from going negative: with 5 buttons,
    // 0 and a step of -1 give 4.
    selected_ = selected_ < 0 ? (step > 0 ? 0 : count - 1) : (selected_ + step + count) % count;
    if (const auto& button = buttons[static_cast<std::size_t>(selected_)]) button->OnClick();
}

// Presses one button at most, the first visible one, so the order of panelActions decides.
void PlayerPadCursor::PressPanelAction() {
    for (const auto& action : panelActions)
        if (action && action->gameObject().activeInHierarchy()) return Press(*action);
}

// The pointer has to move first, since the click carries no target of its own. A button without a
// rectangle is clicked at the pointer's present place.
void PlayerPadCursor::Press(const engine::ui::Button& button) {
    if (auto* rect = button.GetComponent<engine::ui::RectTransform>()) engine::Input::MoveMouse(rect->ScreenRect().Center());
    Click(0);
}

// Press and release go out together, so holding the pad's button never becomes a drag.
void PlayerPadCursor::Click(int button) {
    engine::Input::PressMouse(button);
    engine::Input::ReleaseMouse(button);
}
