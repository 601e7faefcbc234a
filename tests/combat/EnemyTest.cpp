/*
 * Puts single enemies on the test map and runs frames to check how they pick a target, walk,
 * strike, slow down and draw themselves. An enemy faces the nearest building, walks the way it
 * faces and strikes whatever it touches, with one cool-down for all contacts. Its values are set
 * up in its first frame, so most tests step once before they look at it or act on it. Turning the
 * enemy turns its children too, so the body and the bar need their own checks.
 */
#include <gtest/gtest.h>

#include "NightFixture.hpp"
#include "engine/ui/Canvas.hpp"

namespace {
using namespace test_night;

// A soldier standing still: what an enemy strikes besides buildings.
class Dummy : public engine::Component, public Damageable {
public:
    float taken = 0;
    int touching = 0;  // physics steps in contact with an enemy
    void TakeDamage(float dmg) override { taken += dmg; }
    // Adds 1 for a contact with an enemy and 0 for other contacts, so a test can prove that the
    // touch really lasted.
    void OnContactStay(const engine::Contact& c) override { touching += c.otherTag == "Enemy"; }
};

class Enemies : public NightGame {
protected:
    Enemies() { Begin(); }

    Dummy& PutUnit(engine::Vec2 at, const char* tag) {
        auto& object = engine::GameObject::Create(tag, at);
        object.tag = tag;
        auto& body = object.AddComponent<engine::Rigidbody2D>();
        // A kinematic body is not pushed away by the enemy that runs into it, yet it still moves
        // by a velocity set on it.
        body.bodyType = engine::RigidbodyType2D::Kinematic;
        object.AddComponent<engine::CircleCollider2D>(0.3f).categoryBits = 0x0010;
        return object.AddComponent<Dummy>();
    }
};

TEST_F(Enemies, StartAppliesTheKindsFactorsAndTheHitPointBonusAndHidesTheBar) {
    // A bonus of 15 takes 15 percent off the enemy's hit points: 100 x 3 for the brute x 0.85 =
    // 255. The speed passed in stays as it is.
    spawner->enemyHitPointBonus = 15;
    Enemy& brute = PutEnemy({3, 3}, 100, 1.25f, kBrute);
    app.Step(kFrame);
    EXPECT_FLOAT_EQ(brute.maxHp, 255) << "100 x 3 x 0.85";
    EXPECT_FLOAT_EQ(brute.hp, 255);
    EXPECT_FLOAT_EQ(brute.damage, 8);
    EXPECT_FLOAT_EQ(brute.maxSpeed, 1.25f);
    EXPECT_FALSE(brute.hpBar->transform().parent()->gameObject().activeSelf());
    // 51 is a fifth of 255, which leaves the bar at 0.8. The first damage is also what brings the
    // bar's parent into view.
    brute.TakeDamage(51);
    EXPECT_TRUE(brute.hpBar->transform().parent()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(brute.hpBar->fillAmount, 0.8f);
}

// The first two buildings are both 2 units away and the castle 3. A heading of 180 degrees points
// to x = 1, the building placed first.
TEST_F(Enemies, TheNearestBuildingIsTheTargetAndATieGoesToTheEarlierOne) {
    PutBuilding(Kind::BALLISTA_TOWER, 1, 3);
    PutBuilding(Kind::CANNON_TOWER, 5, 3);  // as near as the mill
    PutBuilding(Kind::CASTLE, 3, 0);        // farther
    Enemy& enemy = PutEnemy({3, 3}, 10, 1);
    app.Step(kFrame);
    EXPECT_NEAR(enemy.transform().localRotation(), 180, 1e-3f) << "facing the mill, which was placed first";
    EXPECT_LT(enemy.transform().position().x, 3);
}

TEST_F(Enemies, AnEnemyReAimsOncePerSecondAndWalksStraightInBetween) {
    Building& mill = PutBuilding(Kind::BALLISTA_TOWER, 7, 3);
    Enemy& enemy = PutEnemy({3, 3}, 10, 0.5f);
    app.Step(kFrame);
    // A heading straight to the right is read as 360 here and not as 0, so a comparison with 0
    // would fail.
    ASSERT_NEAR(enemy.transform().localRotation(), 360, 1e-3f);
    mill.DestroyBuilding();
    Building& mine = PutBuilding(Kind::CANNON_TOWER, 3, 5);
    // The target is gone and a new one stands above, but 0.9 s is less than the second between two
    // aims. The next 0.2 s pass that mark.
    Run(0.9f);
    EXPECT_NEAR(enemy.transform().localRotation(), 360, 1e-3f) << "still on its old heading";
    Run(0.2f);
    engine::Vec2 towards = (mine.transform().position() - enemy.transform().position()).Normalized();
    EXPECT_GT(engine::Vec2::Dot(enemy.transform().right(), towards), 0.999f) << "turned to the new building";
    engine::Vec2 from = enemy.transform().position();
    Run(0.3f);
    EXPECT_GT(engine::Vec2::Dot((enemy.transform().position() - from).Normalized(), towards), 0.999f)
        << "walks on the new heading";
}

// Whoever turns it, an enemy walks where it faces from the next frame on.
TEST_F(Enemies, AnEnemyTurnedFromOutsideWalksItsNewWay) {
    Enemy& enemy = PutEnemy({3, 3}, 10, 1);
    app.Step(kFrame);
    // The angle 225 comes twice to cover a turn that changes nothing, and -30 covers a negative
    // one. No building stands on the map, so no aim interferes.
    for (float degrees : {90.0f, 225.0f, 225.0f, -30.0f}) {
        enemy.transform().SetRotation(degrees);
        engine::Vec2 from = enemy.transform().position();
        app.Step(kFrame);
        engine::Vec2 walked = (enemy.transform().position() - from).Normalized();
        EXPECT_GT(engine::Vec2::Dot(walked, engine::mathf::Rotate({1, 0}, degrees)), 0.9999f) << degrees;
    }
}

// The bar's canvas stays level whoever turns the enemy or the part it hangs
// from, and through frames without a turn.
TEST_F(Enemies, TheBarStaysLevelThroughEveryTurn) {
    PutBuilding(Kind::BALLISTA_TOWER, 0, 3);
    // The canvas hangs from the enemy in the first pass and from a child of it in the second, so a
    // turn has to be undone at either level.
    for (bool onAMount : {false, true}) {
        SCOPED_TRACE(onAMount ? "hanging from a part" : "hanging from the enemy");
        Enemy& enemy = PutEnemy({4, 3}, 10, 0.5f);
        engine::Transform& mount = engine::GameObject::Create("mount", &enemy.transform()).transform();
        engine::Transform& turned = onAMount ? mount : enemy.transform();
        const engine::Transform& canvas =
            engine::GameObject::Create("canvas", &turned).AddComponent<engine::ui::Canvas>().transform();
        app.Step(kFrame);
        EXPECT_NEAR(canvas.rotation(), 0, 1e-3f) << "facing the tower";
        for (float degrees : {90.0f, 225.0f, 225.0f, -30.0f}) {
            turned.SetRotation(degrees);
            // The first frame follows the turn and the second has none, and the canvas must be
            // level after both.
            app.Step(kFrame);
            app.Step(kFrame);
            EXPECT_NEAR(canvas.rotation(), 0, 1e-3f) << degrees;
        }
        engine::Destroy(enemy.gameObject());
        app.Step(kFrame);
    }
}

TEST_F(Enemies, WithNoBuildingItKeepsItsHeading) {
    Enemy& enemy = PutEnemy({3, 3}, 10, 1);
    // At speed 1 for 1.5 s the enemy goes from x = 3 to 4.5 without leaving its row.
    Run(1.5f);
    EXPECT_NEAR(enemy.transform().position().x, 4.5f, 0.05f);
    EXPECT_NEAR(enemy.transform().position().y, 3, 1e-4f);
}

TEST_F(Enemies, TheFirstContactStrikesAtOnceThenEveryHalfSecond) {
    Building& mill = PutBuilding(Kind::BALLISTA_TOWER, 4, 3);
    float full = mill.health;
    // The gap to the building's edge is 0.02, which speed 0.5 closes in 0.04 s. Strikes then fall
    // at about 0.04, 0.54, 1.04 and 1.54 s: one by 0.1 s, two by 0.55 s and four by 1.55 s, at 4
    // points each.
    Enemy& enemy = PutEnemy({4.0f - 0.5f - kGruntRadius - 0.02f, 3}, 10, 0.5f);
    Run(0.1f);
    ASSERT_FLOAT_EQ(mill.health, full - 4) << "first touch";
    Run(0.45f);
    EXPECT_FLOAT_EQ(mill.health, full - 8);
    Run(1.0f);
    EXPECT_FLOAT_EQ(mill.health, full - 16);
    (void)enemy;
}

TEST_F(Enemies, OneCoolDownServesEveryContact) {
    Building& mill = PutBuilding(Kind::BALLISTA_TOWER, 4, 3);
    float full = mill.health;
    Dummy& soldier = PutUnit({3.3f - kGruntRadius, 3}, "Soldier");
    soldier.GetComponent<engine::Rigidbody2D>()->velocity = {0.05f, 0};  // presses on the enemy's back
    PutEnemy({3.3f, 3}, 10, 0.3f);
    // Just over two seconds hold the strikes at about 0, 0.5, 1, 1.5 and 2 s, five in all. With a
    // cool-down for each contact the building and the soldier together would take about twice as
    // many.
    Run(2.02f);
    // Shows that the soldier stayed in contact; otherwise five hits would prove nothing about
    // sharing.
    EXPECT_GT(soldier.touching, 100);
    float hits = (full - mill.health) / 4 + soldier.taken / 4;
    EXPECT_NEAR(hits, 5, 0.01f) << "one hit per half second in all, first one at once";
}

TEST_F(Enemies, ThePlayerIsStruckThroughItsHitPoints) {
    Dummy& player = PutUnit({3.45f, 3}, "Player");
    PutEnemy({3, 3});
    // Long enough for the first strike and one more half a second later, 2 x 4 = 8.
    Run(0.6f);
    EXPECT_FLOAT_EQ(player.taken, 8);
}

TEST_F(Enemies, ASlowLastsAndDoesNotStack) {
    // A bonus of 9 slows by 9 percent: 2 x 0.91 = 1.82. If slows stacked, the second call would
    // give about 1.66.
    spawner->slowBonus = 9;
    Enemy& enemy = PutEnemy({3, 3}, 10, 2);
    app.Step(kFrame);
    enemy.Slow();
    EXPECT_FLOAT_EQ(enemy.speed, 1.82f);
    enemy.Slow();
    EXPECT_FLOAT_EQ(enemy.speed, 1.82f);
    spawner->slowBonus = 0;
    Enemy& other = PutEnemy({5, 5}, 10, 2);
    app.Step(kFrame);
    other.Slow();
    EXPECT_FLOAT_EQ(other.speed, 2) << "no upgrade, no slow";
}

TEST_F(Enemies, AnAnimatedBodyStaysUprightAndMirrorsWhenWalkingLeft) {
    PutBuilding(Kind::BALLISTA_TOWER, 0, 3);
    Enemy& enemy = PutEnemy({4, 3});
    enemy.isAnimated = true;
    enemy.skinTransform->transform().SetLocalScale({1.5f, 1.5f});
    app.Step(kFrame);
    EXPECT_NEAR(enemy.transform().localRotation(), 180, 1e-3f);
    EXPECT_NEAR(enemy.skinTransform->transform().rotation(), 0, 1e-3f);
    // Facing left is shown by a negative x scale. The size of 1.5 must survive the mirroring, and
    // y must keep its sign so that the body is not upside down.
    EXPECT_EQ(enemy.skinTransform->transform().localScale(), (engine::Vec2{-1.5f, 1.5f}));
}

TEST_F(Enemies, ABodyThatIsNotAnimatedRocksBetweenLevelAndFifteenDegrees) {
    Enemy& enemy = PutEnemy({3, 3});
    float low = 360, high = -360;
    for (int i = 0; i < 64 * 4; ++i) {
        app.Step(kFrame);
        float a = enemy.skinTransform->transform().localRotation();
        // Angles just below level read as nearly 360, so they are brought to small negative ones:
        // 359 becomes -1. Otherwise a dip below level would count as the highest angle.
        if (a > 180) a -= 360;
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_NEAR(low, 0, 0.5f);
    EXPECT_NEAR(high, 15, 0.5f);
}

}  // namespace
