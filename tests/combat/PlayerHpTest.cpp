/*
 * Tests how the player character loses, regains and runs out of hit points, and what the health
 * bar over it shows meanwhile. Hits are dealt by calling TakeDamage directly, so no enemy is
 * needed. Where time matters, the test steps frames of 1/64 s before it reads the result.
 */
#include "combat/PlayerHp.hpp"

#include "combat/PlayerFixture.hpp"

namespace {
using namespace test_game;

class PlayerHpTest : public PlayerFixture {
protected:
    engine::GameObject& BarContainer() const { return hp->hpBar->transform().parent()->gameObject(); }
    static int DeathEffects() {
        int n = 0;
        for (engine::SpriteRenderer* s : engine::FindObjectsOfType<engine::SpriteRenderer>())
            if (s->gameObject().name == PlayerTemplates::kDeath) ++n;
        return n;
    }
};

TEST_F(PlayerHpTest, TenLostHitPointsComeBackInTwentySecondsWhileTheBarKeepsTheHit) {
    ASSERT_EQ(hp->hp, 100);
    EXPECT_FALSE(BarContainer().activeSelf()) << "the bar shows from the first hit";
    hp->TakeDamage(10);
    EXPECT_TRUE(BarContainer().activeSelf());
    EXPECT_EQ(hp->hpBar->fillAmount, 0.9f);
    // 640 frames are 10 s; at half a point per second they bring 90 back to 95, and the next 640
    // reach 100.
    Frames(10 * 64);
    EXPECT_NEAR(hp->hp, 95, 1e-3f);
    Frames(10 * 64);
    EXPECT_NEAR(hp->hp, 100, 1e-3f);
    EXPECT_EQ(hp->hpBar->fillAmount, 0.9f);
    Frames(64);
    EXPECT_LT(hp->hp, 100.01f) << "no regeneration once full";
}

TEST_F(PlayerHpTest, AHitToExactlyZeroKillsOnceAndEndsTheGame) {
    hp->TakeDamage(60);
    hp->TakeDamage(40);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(game->gameOverWindow->activeSelf());
    EXPECT_EQ(DeathEffects(), 1);
    // Shutting the window by hand lets the last check see whether a later hit ends the game again,
    // since that would reopen it.
    game->gameOverWindow->SetActive(false);
    hp->TakeDamage(5);  // a second enemy in the same frame
    EXPECT_EQ(DeathEffects(), 1);
    EXPECT_FALSE(game->gameOverWindow->activeSelf()) << "the game ends once";
}

TEST_F(PlayerHpTest, TheBarStaysLevelHalfAUnitAboveTheCharacter) {
    player->transform().SetRotation(135);
    body->velocity = {};
    Frames(1);
    EXPECT_NEAR(hp->hpBg->transform().rotation(), 0, 1e-3f);
    engine::Vec2 above = hp->hpBg->transform().position() - player->transform().position();
    EXPECT_NEAR(above.x, 0, 1e-4f);
    EXPECT_NEAR(above.y, PlayerHp::kBarHeight, 1e-4f);
}

}  // namespace
