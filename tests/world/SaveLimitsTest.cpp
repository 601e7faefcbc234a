// A save holding more buildings than the game can: the game scene reads no
// more than its map has room for.
#include "world/SaveLimits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "scenes/GameScene.hpp"
#include "world/GameManager.hpp"
#include "world/SaveManager.hpp"
#include "world/Tutorial.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SaveLimitsTest : public ::testing::Test {
protected:
    SaveLimitsTest() {
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        // Set by hand because no Save runs here; the scene then loads the records put straight
        // into Prefs.
        engine::Prefs::SetInt("HAS_SAVE", 1);
        engine::SceneManager::Register(0, "Menu", [] {});
        engine::SceneManager::Register(1, "Game", BuildGameScene);
    }

    GameManager& StartGame() {
        engine::SceneManager::LoadScene("Game");
        app.Step(kFrame);
        app.Step(kFrame);
        return *GameManager::instance;
    }

    engine::Application app;
};

TEST_F(SaveLimitsTest, NoMoreBuildingsAreReadThanTheMapHasRoomFor) {
    // The first start has no building records and serves only to learn the limit from the live
    // SaveManager.
    const std::size_t room = [&] {
        StartGame();
        return SaveManager::instance->limits.buildableTiles;
    }();
    ASSERT_GT(room, 100u);
    // Twice the limit: with room for 300, keys BUILDING0 to BUILDING599 are written. They all name
    // the same spot, so the expected count rests on the limit, not on positions.
    for (std::size_t i = 0; i < 2 * room; ++i)
        engine::Prefs::SetString("BUILDING" + std::to_string(i), "WIZARD_TOWER|1|60|25|9|");
    // Created after the first start, so only the second load's lines are counted: one for the
    // whole load.
    engine::LogCapture log;
    GameManager& game = StartGame();
    EXPECT_EQ(game.allPlacedBuildings.size(), room);
    EXPECT_EQ(log.Count("building records only"), 1);
}

}  // namespace
