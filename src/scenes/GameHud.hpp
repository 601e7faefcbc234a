#pragma once
// The game scene's interface: the top bar (balances, day, dial, speed-up,
// pause), the message line and the night overlay, the build menu, the pause
// and game-over panels, the first-run tutorial panels and the fade-in. It
// wires every control to the scene's managers.
namespace engine {
class Transform;
}

class BuildingButton;
class CurrencyManager;
class DayNightManager;
class GameManager;
class MessageHandler;
class Tutorial;

struct GameSceneManagers {
    GameManager& game;
    CurrencyManager& money;
    DayNightManager& clock;
    MessageHandler& messages;
    Tutorial& tutorial;
};

class GameHud {
public:
    static void Build(const GameSceneManagers& managers);
};
