/*
 * Puts the player into the scene and connects it to the camera, the on-screen joystick, the pad's
 * cursor and the control hints. GamePlayer::Build creates the character first, because the camera,
 * joystick and cursor all take references to it. The later steps look up the windows and labels of
 * the finished interface and store references to them in the pad's menus, the HUD's handles and
 * the hint list. The managers object must therefore already carry GameManager and Tutorial, with
 * their panels built.
 */
#include "scenes/GamePlayer.hpp"

#include <array>
#include <string>

#include "combat/PlayerControlHints.hpp"
#include "combat/PlayerMovement.hpp"
#include "combat/PlayerPadCursor.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudHandles.hpp"
#include "scenes/HudUpgrades.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/PlayerTemplates.hpp"
#include "world/GameManager.hpp"
#include "world/CameraManager.hpp"
#include "world/Tutorial.hpp"

using engine::GameObject;

namespace {

void FollowingCamera(GameObject& mainCamera, GameObject& player) {
    auto& view = mainCamera.AddComponent<CameraManager>();
    view.zoomSpeed = GameTuning::kZoomSpeed;
    view.zoomLimit = GameTuning::kZoomLimit;
    view.offset = GameTuning::kCameraOffset;
    view.player = player.transform();
    // Puts the camera in place at once instead of leaving it at the scene's default centre: a
    // start of {17.5, 10.5} and an offset of {0, -0.9} give {17.5, 9.6}.
    mainCamera.transform().SetPosition(player.transform().position() + view.offset);
}

// A canvas of its own at order 12 keeps the joystick above the HUD (10) and below the building
// panels (20).
void Joystick(PlayerMovement& movement) {
    auto& holder = GameObject::Create("PlayerControls");
    HudWidgets::ScreenCanvas(holder, 12);
    movement.joystick = PlayerTemplates::Joystick(holder.transform());
}

// Follows a path of child names such as "Dialog/Resume". A null root or a path that leads nowhere
// gives an empty reference, so callers test only the result.
template <class T>
engine::Ref<T> ComponentAt(const GameObject* root, const char* path) {
    engine::Transform* found = root ? root->transform().Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

// The first-run panels whose button the player presses to go on.
std::array<engine::Ref<GameObject>, 3> PanelsWithAnAction(const Tutorial& tutorial) {
    // The castle panel is left out, so it gets no pad action; ControlHints gives its text a hint
    // separately.
    return {tutorial.moveTutorial, tutorial.resourceTutorial, tutorial.nightTutorial};
}

// An empty window still yields an entry, with no buttons in it.
PlayerPadCursor::Menu MenuOf(const engine::Ref<GameObject>& window, engine::Ref<engine::ui::Button> back) {
    PlayerPadCursor::Menu menu{window, {}, std::move(back)};
    if (window)
        for (engine::ui::Button* button : window->GetComponentsInChildren<engine::ui::Button>(true))
            menu.buttons.emplace_back(button);
    return menu;
}

// Beside the managers, so that it outlives the character's death.
PlayerPadCursor& PadCursor(GameObject& managers, GameObject& player) {
    auto& pad = managers.AddComponent<PlayerPadCursor>();
    pad.reach = GameTuning::kPadReach;
    pad.character = player.transform();
    // Relies on the player template having a child at kPadAim, as the result is used without a
    // test.
    pad.cursor = player.transform().Find(PlayerTemplates::kPadAim)->gameObject();
    return pad;
}

// The windows a pad works in, topmost first, and the first-run panels' actions;
// the HUD's handles get the same buttons.
void PadMenus(PlayerPadCursor& pad, GameObject& managers, Upgrades& upgrades) {
    HudHandles& handles = managers.AddComponent<HudHandles>();
    std::vector<engine::Ref<engine::ui::Button>> upgradeButtons = HudUpgrades::Build(upgrades, handles);
    const GameManager& game = *managers.GetComponent<GameManager>();
    pad.menus.push_back(MenuOf(game.pauseMenu, ComponentAt<engine::ui::Button>(game.pauseMenu.get(), "Dialog/Resume")));
    pad.menus.push_back(MenuOf(game.gameOverWindow, nullptr));
    // HudUpgrades::Build has to return the close button last, since the last entry becomes the
    // menu's back button. It is copied out here because the next line moves the list away. An
    // empty list leaves the menu without a back button.
    engine::Ref<engine::ui::Button> close = upgradeButtons.empty() ? nullptr : upgradeButtons.back();
    pad.menus.push_back({upgrades.upgradeWindow, std::move(upgradeButtons), close});
    const Tutorial& tutorial = *managers.GetComponent<Tutorial>();
    for (const auto& panel : PanelsWithAnAction(tutorial))
        if (auto action = ComponentAt<engine::ui::Button>(panel.get(), "Action")) {
            // The same button goes to both lists, so the pad and the HUD's handles stay in step; a
            // panel without an "Action" child is skipped in both.
            pad.panelActions.push_back(action);
            handles.tutorialActions.push_back(action);
        }
}

// Each label keeps the keyboard-and-mouse text the interface was built with
// and gains the pad's; a label that names keys (a LiveLabel) makes its own.
void AddHint(PlayerControlHints& hints, engine::Ref<engine::ui::Text> label, std::string padText) {
    // The label's present text is stored as the keyboard version, so this must run before anything
    // switches the label to its pad text.
    if (label) hints.hints.push_back({label, label->text, std::move(padText)});
}

void ControlHints(GameObject& managers) {
    auto& hints = managers.AddComponent<PlayerControlHints>();
    AddHint(hints, ComponentAt<engine::ui::Text>(GameObject::Find("Hud"), "TopBar/Hint"), "Start: pause  LB/RB: build  A: select  X: upgrades");
    // The first-run panels start hidden, out of reach of a search by name.
    Tutorial& tutorial = *managers.GetComponent<Tutorial>();
    AddHint(hints, ComponentAt<engine::ui::Text>(tutorial.moveTutorial.get(), "Text"),
            "Welcome, keeper! Walk with the left stick, aim with the right one and hold the right trigger to shoot. "
            "Start pauses.");
    AddHint(hints, ComponentAt<engine::ui::Text>(tutorial.castleTutorial.get(), "Text"),
            "Place your castle: press RB to pick it up, aim at free ground with the right stick and press A. B puts "
            "it back.");
    // The pad's text is made from the button's own label, so the two cannot drift apart: "Next"
    // would become "Y  Next".
    for (const auto& panel : PanelsWithAnAction(tutorial))
        if (auto label = ComponentAt<engine::ui::Text>(panel.get(), "Action/Label")) AddHint(hints, label, "Y  " + label->text);
}

}  // namespace

void GamePlayer::Build(GameObject& managers, GameObject& mainCamera) {
    // Registration comes first because the next line instantiates the player from its registered
    // template.
    PlayerTemplates::RegisterAll();
    GameObject& player = engine::Prefab::Instantiate(PlayerTemplates::kPlayer, GameTuning::kPlayerStart);
    FollowingCamera(mainCamera, player);
    Joystick(*player.GetComponent<PlayerMovement>());
    auto& upgrades = managers.AddComponent<Upgrades>();
    PadMenus(PadCursor(managers, player), managers, upgrades);
    ControlHints(managers);
}
