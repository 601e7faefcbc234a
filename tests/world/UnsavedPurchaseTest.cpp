// A pack bought after the last save is in no saved balance: the next save
// takes it in, and a game started before that adds it once.
#include <gtest/gtest.h>

#include "economy/CurrencyManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "scenes/GameScene.hpp"
#include "world/SaveManager.hpp"
#include "world/Tutorial.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Currency = CurrencyManager::CurrencyType;

class UnsavedPurchase : public ::testing::Test {
protected:
    UnsavedPurchase() { engine::Prefs::OpenInMemory(); }

    // A fresh run of the game scene over the same store (a restart after a kill).
    CurrencyManager& Start() {
        app.reset();
        app = std::make_unique<engine::Application>();
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        engine::SceneManager::Register(0, "Menu", [] {});
        engine::SceneManager::Register(1, "Game", BuildGameScene);
        engine::SceneManager::LoadScene("Game");
        app->Step(kFrame);
        app->Step(kFrame);
        return *CurrencyManager::instance;
    }

    std::unique_ptr<engine::Application> app;
};

TEST_F(UnsavedPurchase, IsAddedAtEveryStartUntilASaveHoldsIt) {
    CurrencyManager& first = Start();
    first.AddWood(10000);
    CurrencyManager::RecordPurchase(Currency::WOOD, 10000);
    CurrencyManager::RecordPurchase(Currency::CRYSTAL, 500);

    EXPECT_EQ(Start().woods, CurrencyManager::kStartWoods + 10000) << "killed before any save: the pack comes back";
    EXPECT_EQ(Start().crystals, CurrencyManager::kStartCrystals + 500) << "and again, not twice";

    CurrencyManager& saved = Start();
    ASSERT_TRUE(SaveManager::instance->Save());
    EXPECT_FALSE(engine::Prefs::HasKey(CurrencyManager::kUnsavedWoodsKey));
    const int woods = saved.woods;
    EXPECT_EQ(Start().woods, woods) << "continued from the save that holds it: counted once";
}

}  // namespace
