#pragma once
// The parts of the heads-up display that warn: the castle's health bar
// under the top bar's right end, and what the night's wave and the clock's
// speed-up tell the player.
namespace engine {
class Transform;
}

struct GameSceneManagers;

class HudAlerts {
public:
    static void Build(engine::Transform& canvas, const GameSceneManagers& managers);
};
