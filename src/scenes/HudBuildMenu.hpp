#pragma once
// The build menu along the bottom edge: one button per building kind, in the
// order of the tuning table; each is added to the game manager's and the
// tutorial's lists.
namespace engine {
class Transform;
}

struct GameSceneManagers;

class HudBuildMenu {
public:
    static void Build(engine::Transform& canvas, const GameSceneManagers& managers);
};
