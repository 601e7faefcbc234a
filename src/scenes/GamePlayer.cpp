#include "scenes/GamePlayer.hpp"

#include <string>

#include "combat/PlayerControlHints.hpp"
#include "combat/PlayerMovement.hpp"
#include "combat/PlayerPadCursor.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudUpgrades.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/PlayerTemplates.hpp"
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
    mainCamera.transform().SetPosition(player.transform().position() + view.offset);
}

void Joystick(PlayerMovement& movement) {
    auto& holder = GameObject::Create("PlayerControls");
    HudWidgets::ScreenCanvas(holder, 12);
    movement.joystick = PlayerTemplates::Joystick(holder.transform());
}

engine::Ref<engine::ui::Text> TextAt(const GameObject* root, const char* path) {
    engine::Transform* found = root ? root->transform().Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

// Each label keeps the keyboard-and-mouse text the interface was built with
// and gains the pad's.
void AddHint(PlayerControlHints& hints, engine::Ref<engine::ui::Text> label, std::string padText) {
    if (!label) return;
    hints.hints.push_back({label, label->text, std::move(padText)});
}

void ControlHints(GameObject& managers) {
    auto& hints = managers.AddComponent<PlayerControlHints>();
    AddHint(hints, TextAt(GameObject::Find("Hud"), "TopBar/Hint"), "Start: pause  LB/RB: build  X: upgrades");
    // The first-run panels start hidden, out of reach of a search by name.
    Tutorial& tutorial = *managers.GetComponent<Tutorial>();
    AddHint(hints, TextAt(tutorial.moveTutorial.get(), "Text"),
            "Welcome, keeper! Walk with the left stick, aim with the right one and hold the right trigger to shoot. "
            "Start pauses.");
    AddHint(hints, TextAt(tutorial.castleTutorial.get(), "Text"),
            "Place your castle: press RB to pick it up, aim at free ground with the right stick and press A. B puts "
            "it back.");
}

}  // namespace

void GamePlayer::Build(GameObject& managers, GameObject& mainCamera) {
    PlayerTemplates::RegisterAll();
    GameObject& player = engine::Prefab::Instantiate(PlayerTemplates::kPlayer, GameTuning::kPlayerStart);
    FollowingCamera(mainCamera, player);
    Joystick(*player.GetComponent<PlayerMovement>());
    auto& upgrades = managers.AddComponent<Upgrades>();
    auto* pad = player.GetComponent<PlayerPadCursor>();
    pad->menu.buttons = HudUpgrades::Build(upgrades);
    pad->menu.window = upgrades.upgradeWindow;
    ControlHints(managers);
}
