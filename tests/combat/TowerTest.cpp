/*
 * Steps a night game in frames of 1/64 s and checks which enemies towers choose and what bolts,
 * area shots and beams do to them. A typical test puts down a tower and some enemies, steps once,
 * then runs about half a second so that the tower can choose or fire. The order in which enemies
 * are put down matters, since it settles ties and decides which ones get a beam. Two tests make a
 * bullet straight from its prefab instead, which leaves a tower's aiming out of the result.
 */
#include <gtest/gtest.h>

#include "NightFixture.hpp"

namespace {
using namespace test_night;

class Towers : public NightGame {
protected:
    Towers() { Begin(); }
};

TEST_F(Towers, ABallistaTakesTheNearestEnemyInRangeTiesToTheEarlierAndTurnsToIt) {
    ShooterBuilding& tower = PutTower({0, 0}, false, 3);
    PutEnemy({0, 5});                 // out of range
    Enemy& right = PutEnemy({2, 0});  // tied with the next one, earlier in the list
    PutEnemy({-2, 0});
    app.Step(kFrame);
    ASSERT_EQ(tower.target, &right.gameObject());
    EXPECT_NEAR(tower.firePoint->transform().up().x, 1, 1e-5f) << "the muzzle's up axis points at it";

    // Killing the chosen enemy leaves the one at x = -2 as the only one within 3, the third being
    // 5 away, so the muzzle has to swing to the opposite side.
    right.TakeDamage(100);
    Run(0.5f);
    ASSERT_TRUE(tower.target);
    EXPECT_LT(tower.target->transform().position().x, 0);
    EXPECT_NEAR(tower.firePoint->transform().up().x, -1, 1e-5f);
}

TEST_F(Towers, AnEnemyExactlyAtTheRangeIsInRangeAndOneJustBeyondIsNot) {
    ShooterBuilding& tower = PutTower({0, 0}, false, 3);
    Enemy& edge = PutEnemy({0, 3});
    app.Step(kFrame);
    EXPECT_EQ(tower.target, &edge.gameObject());
    // Only 0.001 past the range of 3; the half second gives the tower time to look again and drop
    // its target.
    edge.transform().SetPosition({0, 3.001f});
    Run(0.5f);
    EXPECT_FALSE(tower.target);
}

TEST_F(Towers, VolleysComeStrictlyMoreThanHalfASecondApart) {
    PutTower({0, 0}, false, 3);
    // 1000 hit points outlast the whole test: about eight volleys of 3 take some 24, so the target
    // never changes.
    PutEnemy({0, 2}, 1000);
    app.Step(kFrame);
    std::vector<engine::Ref<Bullet>> known;
    std::vector<int> shotFrames;
    // 256 frames are 4 s, and at 33 frames a volley that leaves room for at least seven.
    for (int frame = 0; frame < 64 * 4; ++frame) {
        app.Step(kFrame);
        for (Bullet* b : Shots()) {
            bool seen = std::any_of(known.begin(), known.end(), [b](const auto& k) { return k.get() == b; });
            // A bolt stays in flight for several frames; it counts as a shot only in the frame it
            // is first seen.
            if (seen) continue;
            known.emplace_back(b);
            shotFrames.push_back(frame);
            EXPECT_FLOAT_EQ(b->damage, 3) << "the tower's damage";
        }
    }
    // With fewer than two shots the loop below would compare nothing and pass.
    ASSERT_GE(shotFrames.size(), 7u);
    for (std::size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 33) << "0.5 s is 32 frames of 1/64 s: the volley waits one more";
}

TEST_F(Towers, ABoltFliesStraightHitsItsEnemyAndIsGone) {
    ShooterBuilding& tower = PutTower({0, 0}, false, 4);
    Enemy& enemy = PutEnemy({0, 3}, 10);
    app.Step(kFrame);
    Run(0.5f);
    ASSERT_EQ(Shots().size(), 1u);
    // The Ref can still be asked after the bullet is destroyed, when it turns false; a raw pointer
    // would dangle.
    engine::Ref<Bullet> bolt(Shots().front());
    EXPECT_NEAR(bolt->transform().position().x, 0, 1e-4f);
    Run(0.6f);
    EXPECT_FALSE(bolt);
    // Exactly one hit has landed, 10 - 3 = 7. A longer run could let the next volley's bolt land
    // too.
    EXPECT_FLOAT_EQ(enemy.hp, 7);
    EXPECT_FLOAT_EQ(enemy.speed, 0) << "a tower's bolt never slows";
    (void)tower;
}

TEST_F(Towers, APlayerBulletDamagesAndSlows) {
    // The bonus is a percentage: a speed of 1 loses 20 percent and becomes 0.8.
    spawner->slowBonus = 20;
    Enemy& enemy = PutEnemy({0, 0.8f}, 10, 1);
    app.Step(kFrame);
    auto* bullet = engine::Prefab::Instantiate(kShot, engine::Vec2{0, 0}).GetComponent<Bullet>();
    bullet->playerBullet = true;
    bullet->damage = 4;
    bullet->speed = 10;
    Run(0.3f);
    EXPECT_FLOAT_EQ(enemy.hp, 6);
    EXPECT_FLOAT_EQ(enemy.speed, 0.8f);
}

// The ball bursts where it stands on the enemy it hit, so the circle's
// centre is known exactly: the enemy whose collider reaches 0.05 into the
// circle is struck, the one whose collider stops 0.1 short of it is not.
TEST_F(Towers, AnAreaShotStrikesEveryEnemyWhoseColliderTouchesItsCircleOnce) {
    const engine::Vec2 impact{0, 2};
    const float touching = Bullet::kAreaRadius + kGruntRadius - 0.05f;
    const float beyond = Bullet::kAreaRadius + kGruntRadius + 0.1f;
    Enemy& hit = PutEnemy(impact, 10);
    Enemy& near = PutEnemy(impact + engine::Vec2{-0.4f, 0.3f}, 10);
    Enemy& edge = PutEnemy(impact + engine::Vec2{touching, 0}, 10);
    Enemy& far = PutEnemy(impact + engine::Vec2{-beyond, 0}, 10);
    app.Step(kFrame);
    auto* ball = engine::Prefab::Instantiate(kAreaShot, impact).GetComponent<Bullet>();
    ball->damage = 4;
    ball->speed = 0;
    Run(0.4f);
    // One strike leaves 10 - 4 = 6; an enemy struck both by the hit and by the burst would be down
    // to 2.
    for (Enemy* e : {&hit, &near, &edge}) EXPECT_FLOAT_EQ(e->hp, 6);
    EXPECT_FLOAT_EQ(far.hp, 10);
}

TEST_F(Towers, AWizardTiesBeamsToTheFirstThreeInRangeInListOrder) {
    ShooterBuilding& wizard = PutTower({0, 0}, true, 3, 3);
    PutEnemy({0, 6});  // out of range, first in the list
    std::vector<Enemy*> inRange;
    // The first enemy stands farther away than the next two, so choosing by distance would order
    // the beams differently. The fourth is in range as well but finds no beam left.
    for (float x : {2.5f, -1.0f, 1.0f, -2.5f}) inRange.push_back(&PutEnemy({x, 0}, 10));
    app.Step(kFrame);
    Run(0.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wizard.lasers[static_cast<std::size_t>(i)].target, inRange[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(wizard.lasers[static_cast<std::size_t>(i)].lr->enabled());
        // One burn of 3 / 5 = 0.6 has been applied, 10 - 0.6 = 9.4.
        EXPECT_FLOAT_EQ(inRange[static_cast<std::size_t>(i)]->hp, 9.4f) << "a fifth of the damage";
    }
    EXPECT_FLOAT_EQ(inRange[3]->hp, 10);
    EXPECT_EQ(wizard.lasers[0].lr->positions[1], inRange[0]->transform().position());
}

TEST_F(Towers, ABeamWhoseEnemyDiedGoesDarkAndOneLeftUnassignedKeepsBurningItsTarget) {
    ShooterBuilding& wizard = PutTower({0, 0}, true, 3, 5);
    Enemy& first = PutEnemy({1, 0}, 100);
    Enemy& second = PutEnemy({-1, 0}, 100);
    app.Step(kFrame);
    Run(0.5f);
    ASSERT_EQ(wizard.lasers[1].target, &second);
    first.TakeDamage(1000);
    // Five units away is beyond the range of 3, so the tower no longer assigns this enemy, yet
    // beam 1 keeps it as its target.
    second.transform().SetPosition({-5, 0});  // walks out of range
    float before = second.hp;
    Run(0.55f);
    EXPECT_FALSE(wizard.lasers[0].lr->enabled());
    EXPECT_EQ(wizard.lasers[1].target, &second);
    // The tower's damage is 5 here, so one burn takes 5 / 5 = 1.
    EXPECT_FLOAT_EQ(second.hp, before - 1);
    EXPECT_EQ(wizard.lasers[1].lr->positions[1], second.transform().position()) << "the line follows it";
}

TEST_F(Towers, TheRangeRingShowsOnlyWhileTheTowerIsSelected) {
    ShooterBuilding& tower = PutTower({0, 0}, false, 4.5f);
    tower.radiusTransform = engine::GameObject::Create("ring", &tower.transform());
    tower.radiusTransform->SetActive(false);
    app.Step(kFrame);
    // The ring is scaled to the diameter, 2 * 4.5 = 9, even while it is hidden.
    EXPECT_EQ(tower.radiusTransform->transform().localScale(), (engine::Vec2{9, 9}));
    tower.OnClick();
    EXPECT_TRUE(tower.radiusTransform->activeSelf());
    tower.Deselect();
    EXPECT_FALSE(tower.radiusTransform->activeSelf());
}

}  // namespace
