/*
 * Tests the soldiers a barrack raises: when they appear, which place they take, whom they chase,
 * how they strike and how they leave the squad. Tests about spawning build a barrack and let its
 * timer run, sped up through the clock's multiplier. Tests about fighting skip the barrack and put
 * a single soldier at a home of its own, opposite an enemy placed at a known distance. Time moves
 * in fixed frames, so delays can be checked to within a few of them.
 */
#include <gtest/gtest.h>

#include "NightFixture.hpp"

namespace {
using namespace test_night;

class Soldiers : public NightGame {
protected:
    Soldiers() { Begin(); }

    // A barrack with three places along its front, switched on as placement does.
    SpawnBuilding& PutBarrack(int x, int y, std::int32_t level = 1) {
        Building& building = PutBuilding(Kind::BARRACK, x, y);
        building.level = level;
        auto& squad = building.gameObject().AddComponent<SpawnBuilding>();
        squad.spawnPrefab = kSoldier;
        for (float dx : {-0.6f, 0.0f, 0.6f}) {
            auto& place = engine::GameObject::Create("place", &building.transform());
            place.transform().SetLocalPosition({dx, -0.8f});
            // The order of this list is the order in which the squad fills its places.
            squad.spawnPlaces.emplace_back(place);
        }
        return squad;
    }

    // A soldier standing at home at a world point.
    WalkAI& PutSoldier(engine::Vec2 home, float damage = 2) {
        auto& place = engine::GameObject::Create("home", home);
        // The soldier is a child of its home, so the local position zero set next puts it exactly
        // on that point.
        auto& object = engine::Prefab::Instantiate(kSoldier, &place.transform());
        object.transform().SetLocalPosition({});
        auto* npc = object.GetComponent<PlayerNPC>();
        npc->hp = 60;
        npc->damage = damage;
        return *object.GetComponent<WalkAI>();
    }

    // Seconds until the squad reaches n soldiers.
    float SecondsUntil(SpawnBuilding& squad, std::size_t n, float limit = 200) {
        // Counts frame time, not clock time, so a faster clock gives a smaller result. The limit
        // ends the loop if the squad never reaches n; the caller then gets about the limit back.
        float t = 0;
        while (squad.soldiers.size() < n && t < limit) {
            app.Step(kFrame);
            t += kFrame;
        }
        return t;
    }
};

TEST_F(Soldiers, TheFirstSoldierComesAfterThirtyClockScaledSeconds) {
    struct Case {
        float multiplier;
        float seconds;
    };
    // The wait is 30 s divided by the multiplier: 30 / 20 is 1.5 s and 30 / 0.6 is 50 s.
    for (const Case& c : {Case{1, 30}, Case{20, 1.5f}, Case{0.6f, 50}}) {
        SCOPED_TRACE(c.multiplier);
        // The loop runs over a copy, so the game's own list may change while buildings are being
        // destroyed. The frame after it lets the destruction finish before the same spot is built
        // on again.
        for (const auto& b : std::vector<engine::Ref<Building>>(game->allPlacedBuildings)) b->DestroyBuilding();
        app.Step(kFrame);
        SpawnBuilding& squad = PutBarrack(3, 3);
        clock->timeMultiplier = c.multiplier;
        EXPECT_NEAR(SecondsUntil(squad, 1), c.seconds, 2 * kFrame);
    }
}

TEST_F(Soldiers, SoldiersFillThePlacesInOrderWithTheDaysHitPointsAndTheLevelsDamage) {
    clock->dayNum = 10;
    SpawnBuilding& squad = PutBarrack(3, 3, 4);
    clock->timeMultiplier = 20;
    SecondsUntil(squad, 3);
    ASSERT_EQ(squad.soldiers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& soldier = squad.soldiers[i];
        EXPECT_EQ(soldier->transform().parent(), &squad.spawnPlaces[i]->transform());
        auto* npc = soldier->GetComponent<PlayerNPC>();
        EXPECT_FLOAT_EQ(npc->hp, 100);
        EXPECT_FLOAT_EQ(npc->damage, 16) << "a level-4 barrack: 32 per blow";
    }
    // At twenty times the clock speed the 30 s pass in 1.5 s, so after 2 s the next soldier is
    // already due.
    Run(2);  // the squad is full, the timer runs on
    clock->dayNum = 11;
    squad.soldiers[1]->GetComponent<PlayerNPC>()->TakeDamage(1000);
    EXPECT_EQ(squad.soldiers.size(), 2u);
    app.Step(kFrame);  // the timer kept running: the replacement comes at once
    ASSERT_EQ(squad.soldiers.size(), 3u);
    // The new soldier goes to the end of the list but stands on the place that fell empty, the
    // middle one, so list index and place index no longer match.
    EXPECT_EQ(squad.soldiers.back()->transform().parent(), &squad.spawnPlaces[1]->transform());
    EXPECT_FLOAT_EQ(squad.soldiers.back()->GetComponent<PlayerNPC>()->hp, 105);
}

TEST_F(Soldiers, ASoldierChasesAnEnemyJustInsideTenUnitsAndNotOneAtTen) {
    for (float distance : {9.9f, 10.0f}) {
        SCOPED_TRACE(distance);
        // The pairs stand at heights 198 and 200. From the second soldier, the first enemy's
        // starting point is about 10.1 units away, so it is out of reach and cannot spoil the case
        // at exactly 10.
        WalkAI& soldier = PutSoldier({0, 20 * distance});
        Enemy& enemy = PutEnemy({distance, 20 * distance});
        Run(3.1f);  // the first search comes after 2 s
        if (distance < 10) {
            EXPECT_EQ(soldier.target, &enemy.gameObject());
            EXPECT_GT(soldier.transform().position().x, 1.2f);
        } else {
            EXPECT_EQ(soldier.target, soldier.home);
            EXPECT_EQ(soldier.transform().position().x, 0);
        }
    }
}

TEST_F(Soldiers, ASoldierStrikesTwiceItsDamageOncePerSwingAndWalksHomeWhenTheEnemyDies) {
    WalkAI& soldier = PutSoldier({0, 0}, 5);
    Enemy& enemy = PutEnemy({3, 0}, 1000);
    Run(2.1f + 3.0f);
    ASSERT_LT(engine::Vec2::Distance(soldier.transform().position(), enemy.transform().position()), 0.5f);
    EXPECT_EQ(soldier.currentSpeed, 0) << "it stands while it fights";
    float before = enemy.hp;
    // Three swings of 1.2 s at 10 points each make 30. The window may open in mid-swing and catch
    // one blow more or less, hence the tolerance of just over 10.
    Run(3.6f);
    EXPECT_NEAR(before - enemy.hp, 30, 10.01f) << "10 per blow, one blow per 1.2 s";
    // A remainder would mean that damage came in something other than whole blows.
    EXPECT_EQ(static_cast<int>(before - enemy.hp) % 10, 0);

    enemy.TakeDamage(10000);
    Run(0.1f);
    EXPECT_EQ(soldier.currentSpeed, soldier.speed);
    Run(4);
    EXPECT_EQ(soldier.target, soldier.home);
    EXPECT_LT(soldier.transform().position().Length(), 0.05f) << "home again";
    // The position must stay exactly equal for a second, so a soldier that keeps jittering around
    // its home fails.
    engine::Vec2 rest = soldier.transform().position();
    Run(1);
    EXPECT_EQ(soldier.transform().position(), rest) << "and stands still there";
}

TEST_F(Soldiers, TheSwordSwingWindsUpSwingsThroughAndComesBackToLevel) {
    WalkAI& soldier = PutSoldier({0, 0}, 5);
    PutEnemy({2.5f, 0}, 1000);
    float high = 0, low = 0;
    bool swung = false;
    for (int i = 0; i < 64 * 8; ++i) {
        app.Step(kFrame);
        high = std::max(high, soldier.rotationOffset);
        low = std::min(low, soldier.rotationOffset);
        swung = swung || soldier.rotationOffset != 0;
    }
    ASSERT_TRUE(swung);
    EXPECT_NEAR(high, 10, 1.5f);
    EXPECT_NEAR(low, -30, 0.01f);
}

TEST_F(Soldiers, AnEnemyStrikesASoldierWhoDiesOutOfTheSquad) {
    SpawnBuilding& squad = PutBarrack(3, 3);
    clock->timeMultiplier = 20;
    SecondsUntil(squad, 1);
    // The Ref outlives the object it points to and then tests false, which the last check relies
    // on.
    engine::Ref<engine::GameObject> soldier = squad.soldiers.front();
    auto* npc = soldier->GetComponent<PlayerNPC>();
    npc->TakeDamage(20);
    EXPECT_TRUE(npc->hpBar == nullptr || npc->hpBar->fillAmount < 1);
    // Both blows land within one frame, while the dead soldier's object still exists. The squad
    // must drop it at once, not when the object goes.
    InFrame([&] {
        npc->TakeDamage(1000);
        npc->TakeDamage(1000);
        EXPECT_TRUE(squad.soldiers.empty());
    });
    EXPECT_FALSE(soldier);
}

}  // namespace
