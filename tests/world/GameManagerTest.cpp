/*
 * Plays a small test scene and checks how the game manager reacts to the Escape key, to the end of
 * the game and to the way back to the menu. The fixture starts the scene in its constructor, so a
 * test body begins with a running game. Tests change state by a key press or a direct call, step
 * the app so that the scene can respond, and then read the manager, the global time scale and the
 * message line.
 */
#include "combat/Enemy.hpp"
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

class Manager : public TestGame {
protected:
    Manager() { Begin(); }

    // The frame after the release matters: without it a second call would find the key still held
    // and would not count as a new press.
    void PressEscape() {
        engine::Input::PressKey(engine::Key::Escape);
        app.Step(kFrame);
        engine::Input::ReleaseKey(engine::Key::Escape);
        app.Step(kFrame);
    }
};

TEST_F(Manager, TheSceneStartCapsTheFrameRateAndClearsThePlacementState) {
    EXPECT_EQ(GameManager::instance, game);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_FALSE(game->isBuildingUnderPlacement);
    EXPECT_TRUE(game->allPlacedBuildings.empty());
}

TEST_F(Manager, EscapePausesAndEscapeAgainResumes) {
    PressEscape();
    EXPECT_TRUE(game->isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(game->pauseMenu->activeSelf());

    PressEscape();
    EXPECT_FALSE(game->isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(game->pauseMenu->activeSelf());
}

TEST_F(Manager, GameOverHaltsEnemiesShowsThePanelsAndForgetsTheSave) {
    std::vector<Enemy*> walkers;
    for (float y : {0.0f, 3.0f}) {
        auto& enemy = engine::GameObject::Create("enemy", engine::Vec2{0, y}).AddComponent<Enemy>();
        enemy.speed = 2;
        spawner->enemies.emplace_back(&enemy);
        walkers.push_back(&enemy);
    }
    // Set beforehand, so that its absence at the end shows GameOver removed it.
    engine::Prefs::SetInt("HAS_SAVE", 1);
    app.RunFrames(2, kFrame);
    ASSERT_GT(walkers[0]->transform().position().x, 0) << "they walk before the end";

    game->GameOver();
    // Positions are taken before another frame runs, so even one more step of walking would show.
    std::vector<engine::Vec2> halted;
    for (Enemy* e : walkers) halted.push_back(e->transform().position());
    app.RunFrames(10, kFrame);

    for (std::size_t i = 0; i < walkers.size(); ++i) EXPECT_EQ(walkers[i]->transform().position(), halted[i]);
    EXPECT_FALSE(spawner->enabled());
    EXPECT_EQ(Message(), "Castle is destroyed");
    EXPECT_EQ(messages->messageText->color.r, 1);
    EXPECT_TRUE(game->gameOverWindow->activeSelf());
    EXPECT_TRUE(game->gameOverEffect->activeSelf());
    EXPECT_FALSE(engine::Prefs::HasKey("HAS_SAVE"));
    EXPECT_FALSE(game->isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Manager, AfterGameOverTheClockRunsAndNoCastleCanBePlaced) {
    Rich();
    ASSERT_NE(Drop(Kind::CASTLE, 1, 1), nullptr);
    game->allPlacedBuildings.front()->TakeDamage(1000);
    app.Step(kFrame);
    float time = clock->time;
    app.RunFor(3, kFrame);
    EXPECT_GT(clock->time, time);
    EXPECT_TRUE(game->isCastlePlaced);
    // Tile 4, 4 lies away from the first castle at 1, 1, so the refusal comes from the one-castle
    // rule; the message confirms it.
    EXPECT_EQ(Drop(Kind::CASTLE, 4, 4), nullptr);
    EXPECT_EQ(Message(), "1  Castle is already built");
}

TEST_F(Manager, GameOverTwiceRepeatsItsStepsAndShowsTheMessageOnce) {
    game->GameOver();
    app.Step(kFrame);
    float alpha = MessageAlpha();
    game->GameOver();
    app.Step(kFrame);
    // A fade restarted by the second call would give the same alpha after one frame as the first
    // did; a higher value means the first fade went on.
    EXPECT_GT(MessageAlpha(), alpha);
}

TEST_F(Manager, BackToMenuResetsTheTimeScaleAndLoadsTheMenu) {
    bool menuBuilt = false;
    engine::SceneManager::Register(0, "Menu", [&] { menuBuilt = true; });
    // Pausing first stops the clock, so the time scale of 1 below has to come from BackToMenu.
    game->PauseMenu();
    game->BackToMenu();
    app.Step(kFrame);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Manager, ButtonsAreFoundByKindInArrayOrder) {
    auto& extra = engine::GameObject::Create("second castle button").AddComponent<BuildingButton>();
    extra.type = Kind::CASTLE;
    game->buildingButtons.emplace_back(extra);
    EXPECT_EQ(game->GetBuildingButton(Kind::CASTLE), game->buildingButtons.front().get());
    // Relies on the barrack's button being at index 6; the extra castle button was appended behind
    // it.
    game->buildingButtons.erase(game->buildingButtons.begin() + 6);
    EXPECT_EQ(game->GetBuildingButton(Kind::BARRACK), nullptr);
}

}  // namespace
