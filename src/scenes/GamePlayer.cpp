#include "scenes/GamePlayer.hpp"

#include "combat/PlayerControlHints.hpp"
#include "combat/PlayerMovement.hpp"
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

void ControlHints(GameObject& managers) {
    auto& hints = managers.AddComponent<PlayerControlHints>();
    hints.hints.push_back({TextAt(GameObject::Find("Hud"), "TopBar/Hint"), "Esc: pause   1-8: build   N: upgrades",
                           "Start: pause   LB/RB: build   X: upgrades"});
    // The first-run panels start hidden, out of reach of a search by name.
    hints.hints.push_back({TextAt(managers.GetComponent<Tutorial>()->moveTutorial.get(), "Text"),
                           "Welcome, keeper! Walk with WASD or the arrow keys, aim with the mouse and hold the left "
                           "button to shoot. Esc pauses.",
                           "Welcome, keeper! Walk with the left stick, aim with the right one and hold the right "
                           "trigger to shoot. Start pauses."});
}

}  // namespace

void GamePlayer::Build(GameObject& managers, GameObject& mainCamera) {
    PlayerTemplates::RegisterAll();
    GameObject& player = engine::Prefab::Instantiate(PlayerTemplates::kPlayer, GameTuning::kPlayerStart);
    FollowingCamera(mainCamera, player);
    Joystick(*player.GetComponent<PlayerMovement>());
    HudUpgrades::Build(managers.AddComponent<Upgrades>());
    ControlHints(managers);
}
