/*
 * Tests when the player's gun fires and what its bolts carry. The constructor sets two shots a
 * second, puts the pointer above the character and lets the gun rest for a second, so each test
 * starts with a loaded gun and an empty sky. Tests then hold the button or a pad trigger, step
 * exact frames and count the bolts in flight.
 */
#include "combat/PlayerShooter.hpp"

#include "combat/PlayerFixture.hpp"

namespace {
using namespace test_game;

class PlayerShooterTest : public PlayerFixture {
protected:
    PlayerShooterTest() {
        gun->fireRate = 2;  // 0.5 s between shots: 32 frames exactly
        engine::Input::MoveMouse(ScreenOf(kStart + engine::Vec2{0, 4}));
        Frames(64);  // the gun rests long enough for a shot at once
    }
    void Hold() { engine::Input::PressMouse(0); }
    void Release() { engine::Input::ReleaseMouse(0); }
};

TEST_F(PlayerShooterTest, AShotNeedsStrictlyMoreThanTheIntervalSinceTheLast) {
    Hold();
    Frames(1);
    ASSERT_EQ(BoltCount(), 1) << "the first shot after a rest comes at once";
    // The timer restarts with the shot, and 32 steps of 1/64 s add up to 0.5 without rounding, so
    // it can be compared exactly. The 33rd frame makes 0.516 s and fires.
    Frames(32);
    EXPECT_EQ(gun->timer, 0.5f);
    EXPECT_EQ(BoltCount(), 1) << "exactly the interval is not enough";
    Frames(1);
    EXPECT_EQ(BoltCount(), 2);
    Release();
    // 40 frames are 0.625 s, longer than the interval, so only the released button can hold the
    // shot back.
    Frames(40);
    EXPECT_EQ(BoltCount(), 2) << "no shots while the button is up";
}

// 1.5 shots a second, +20 %: 1.8 a second, just over 0.556 s apart.
TEST_F(PlayerShooterTest, TheAttackSpeedBonusShortensTheInterval) {
    gun->fireRate = 1.5f;
    upgrades->atkSpeed.level = 4;
    upgrades->SetAttackSpeed();
    EXPECT_NEAR(gun->FireInterval(), 1 / 1.8f, 1e-6f);
    Hold();
    Frames(1);
    Frames(35);  // 0.547 s
    EXPECT_EQ(BoltCount(), 1);
    Frames(1);  // 0.5625 s
    EXPECT_EQ(BoltCount(), 2);
}

TEST_F(PlayerShooterTest, BoltsCarryTheDamageTimesTheMultiplierSlowAndFlyWhereTheCharacterFaces) {
    upgrades->playerDmg.level = 5;
    upgrades->SetPlayerDmg();
    ASSERT_EQ(upgrades->playerDmg.bonus, 12);
    ASSERT_EQ(gun->damage, 10);
    Hold();
    Frames(1);
    ASSERT_EQ(BoltCount(), 1);
    Bullet& bolt = *Bolts().front();
    // Damage 10 times the multiplier 12.
    EXPECT_EQ(bolt.damage, 120);
    EXPECT_TRUE(bolt.playerBullet);
    EXPECT_NEAR(player->transform().rotation(), 90, 1e-3f) << "the character faces the pointer above it";
    engine::Vec2 from = bolt.transform().position();
    Frames(8);
    engine::Vec2 flown = bolt.transform().position() - from;
    EXPECT_NEAR(flown.x, 0, 1e-3f);
    EXPECT_GT(flown.y, 1) << "the bolt flies up, towards the pointer";
}

TEST_F(PlayerShooterTest, APausedGameNeitherFiresNorLoadsTheGun) {
    game->PauseMenu();
    float before = gun->timer;
    Hold();
    Frames(10);
    EXPECT_EQ(BoltCount(), 0);
    EXPECT_EQ(gun->timer, before);
    game->Resume();
    Frames(1);
    // The rest before the pause still counts, so the first frame after it fires.
    EXPECT_EQ(BoltCount(), 1);
}

TEST_F(PlayerShooterTest, APadFiresWithTheRightTriggerOnlyWhileItIsTheDeviceInUse) {
    engine::Gamepad::Connect(7);
    engine::Gamepad::SetAxis(7, engine::PadAxis::RightTrigger, 1);
    Frames(1);
    EXPECT_EQ(BoltCount(), 1);
    engine::Gamepad::KeyboardOrMouseUsed();
    Frames(40);
    EXPECT_EQ(BoltCount(), 1) << "a trigger left held does not fire for the mouse";
}

}  // namespace
