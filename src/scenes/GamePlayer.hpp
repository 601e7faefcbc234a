#pragma once
// The player's side of the game scene: the character at its start, the
// camera that follows it, the phone's joystick, the global upgrades with
// their window, and the hints that name the controls of the device in use.
// Built after the heads-up display, whose hint labels it takes over.
namespace engine {
class GameObject;
}

class GamePlayer {
public:
    static void Build(engine::GameObject& managers, engine::GameObject& mainCamera);
};
