// A save holding more than the game can: the game scene reads no more
// buildings than its map has room for, and no building comes back with more
// hit points than its level gives.
#include "world/SaveLimits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "buildings/Building.hpp"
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
    const std::size_t room = [&] {
        StartGame();
        return SaveManager::instance->limits.buildableTiles;
    }();
    ASSERT_GT(room, 100u);
    for (std::size_t i = 0; i < 2 * room; ++i)
        engine::Prefs::SetString("BUILDING" + std::to_string(i), "WIZARD_TOWER|1|60|25|9|");
    engine::LogCapture log;
    GameManager& game = StartGame();
    EXPECT_EQ(game.allPlacedBuildings.size(), room);
    EXPECT_EQ(log.Count("building records only"), 1);
}

TEST_F(SaveLimitsTest, HitPointsAboveTheLevelsAreCutToIt) {
    engine::Prefs::SetString("BUILDING0", "BALLISTA_TOWER|2|3e38|19|11|");
    GameManager& game = StartGame();
    ASSERT_EQ(game.allPlacedBuildings.size(), 1u);
    const Building& tower = *game.allPlacedBuildings[0];
    EXPECT_EQ(tower.health, tower.maxHealth);
    EXPECT_LT(tower.maxHealth, 1000);
}

}  // namespace
