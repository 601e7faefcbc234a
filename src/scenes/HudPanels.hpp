#pragma once
// The windows over the game: pause, game over and the first-run tutorial panels.
struct GameSceneManagers;

class HudPanels {
public:
    static void Build(const GameSceneManagers& managers);
};
