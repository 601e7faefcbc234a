/*
 * Tests the enemy waves from their arithmetic to their end. The first part checks the spawner's
 * static functions by tables: wave size, hit points, kinds in play, spacing and the weighted draw.
 * The rest plays whole nights, in which a wave is released at the spawn points, enemies die by
 * hits or by daylight, and the last death wins the wave and speeds up the clock. Many of these
 * tests set the clock and the wave's size by hand and place the enemies themselves, so that no
 * full wave has to be fought.
 */
#include <gtest/gtest.h>

#include "NightFixture.hpp"
#include "engine/core/Random.hpp"

namespace {
using namespace test_night;

struct DayCase {
    std::int32_t day;
    std::int32_t waveSize;
};

class WaveSize : public ::testing::TestWithParam<DayCase> {};

TEST_P(WaveSize, GrowsByThreeADayFromTwentySixUpToOneHundredSeventy) {
    EXPECT_EQ(EnemySpawner::WaveSize(GetParam().day), GetParam().waveSize);
}

// From day 2 on the size is 26 + 3 x (day - 2): day 10 gives 50 and day 50 gives 170. Day 51 would
// give 173 and is held at 170. Day 1 stands apart with 15.
INSTANTIATE_TEST_SUITE_P(Days, WaveSize,
                         ::testing::Values(DayCase{1, 15}, DayCase{2, 26}, DayCase{3, 29}, DayCase{10, 50},
                                           DayCase{49, 167}, DayCase{50, 170}, DayCase{51, 170}, DayCase{400, 170}));

struct HitPointCase {
    std::int32_t day;
    std::int32_t hp;
};

class BaseHitPoints : public ::testing::TestWithParam<HitPointCase> {};

TEST_P(BaseHitPoints, FollowTheSinglePrecisionTableUpToTheCap) {
    EXPECT_EQ(EnemySpawner::BaseHitPoints(GetParam().day), GetParam().hp);
}

// The rows below the cap fit day x day / 2 + 8 x day with the fraction dropped: day 5 gives 52.5,
// so 52. Day 36 is the delicate one: exact arithmetic gives 936, but 935 is expected, so a change
// of number type or of the order of operations can show up here. Day 38 would give 1026 and meets
// the cap of 1000.
INSTANTIATE_TEST_SUITE_P(Days, BaseHitPoints,
                         ::testing::Values(HitPointCase{1, 8}, HitPointCase{2, 18}, HitPointCase{3, 28},
                                           HitPointCase{4, 40}, HitPointCase{5, 52}, HitPointCase{10, 130},
                                           HitPointCase{20, 360}, HitPointCase{30, 690}, HitPointCase{36, 935},
                                           HitPointCase{37, 980}, HitPointCase{38, 1000}, HitPointCase{90, 1000}));

TEST(WaveKinds, KindsJoinEveryThirdDayUpToTheTableAndSpawnsComeCloserWithThem) {
    struct Case {
        std::int32_t day;
        std::size_t table;
        std::int32_t kinds;
        float spacing;
    };
    // Kinds are 2 + day / 3 in whole numbers, at most the size of the table: day 9 would give 5,
    // but a table of three holds it at 3. The spacing is 0.6 s less 0.03 s per kind, so 4 kinds
    // give 0.48 s.
    for (const Case& c : {Case{1, 6, 2, 0.54f}, Case{2, 6, 2, 0.54f}, Case{3, 6, 3, 0.51f}, Case{5, 6, 3, 0.51f},
                          Case{6, 6, 4, 0.48f}, Case{8, 6, 4, 0.48f}, Case{9, 3, 3, 0.51f}, Case{30, 6, 6, 0.42f}}) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        std::int32_t k = EnemySpawner::KindsInPlay(c.day, c.table);
        EXPECT_EQ(k, c.kinds);
        EXPECT_FLOAT_EQ(EnemySpawner::SpawnSpacing(k), c.spacing);
    }
}

TEST(WeightedDraw, EachKindOwnsItsRangeOfDrawsToBothEnds) {
    std::vector<EnemyType> types{{"a", 70, 0}, {"b", 30, 0}, {"c", 50, 0}};
    EnemySpawner::NumberRanges(types);
    ASSERT_EQ(types[1].start, 70);
    // A kind starts where the weights before it end: 70, then 70 + 30.
    ASSERT_EQ(types[2].start, 100);
    struct Case {
        std::int32_t kinds, draw;
        std::size_t kind;
    };
    // With two kinds, draws 0 to 69 belong to the first and 70 to 99 to the second. A draw beyond
    // the kinds in play, or a count of zero or less, falls back to the first kind.
    for (const Case& c : {Case{2, 0, 0}, Case{2, 69, 0}, Case{2, 70, 1}, Case{2, 99, 1}, Case{3, 100, 2},
                          Case{3, 149, 2}, Case{1, 80, 0}, Case{2, 120, 0}, Case{0, 99, 0}, Case{-1, 70, 0}})
        EXPECT_EQ(EnemySpawner::KindForDraw(types, c.kinds, c.draw), c.kind)
            << c.kinds << " kinds, draw " << c.draw;
}

class Wave : public NightGame {
protected:
    Wave() { Begin(); }

    // Counts the children of the spawn points, so it relies on released enemies staying parented
    // there.
    std::size_t Spawned() const {
        std::size_t n = 0;
        for (const auto& point : spawner->spawnPoints) n += point->children().size();
        return n;
    }
};

TEST_F(Wave, DayOneReleasesFifteenEnemiesOfTheFirstTwoKindsAtTheSpawnPoints) {
    // A fixed seed makes the draws repeatable; the check on hit points further down needs both
    // kinds among the fifteen.
    engine::Random::InitState(7);
    PutBuilding(Kind::CASTLE, 4, 3);
    waves->StartWave();
    EXPECT_TRUE(tutorial->nightTutorial->activeSelf());
    EXPECT_EQ(spawner->enemyCount->text, "0/15");
    EXPECT_TRUE(spawner->enemyCount->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(spawner->timeBetweenSpawns, 0.54f);
    EXPECT_EQ(Spawned(), 1u) << "the first comes at once";

    // 0.53 s is just short of the spacing of 0.54 s, and the next 0.03 s carries the time past it.
    Run(0.53f);
    EXPECT_EQ(Spawned(), 1u);
    Run(0.03f);
    EXPECT_EQ(Spawned(), 2u);
    Run(15 * 0.54f);
    ASSERT_EQ(Spawned(), 15u);
    ASSERT_EQ(spawner->enemies.size(), 15u);
    std::set<float> hitPoints;
    for (const auto& enemy : spawner->enemies) {
        engine::Transform* point = enemy->transform().parent();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->gameObject().name, "spawn");
        hitPoints.insert(enemy->maxHp);
    }
    // The set drops duplicates, so it proves that both kinds came and no other: 8 x 1 and 8 x 3.
    EXPECT_EQ(hitPoints, (std::set<float>{8, 24})) << "8 base hit points, times each kind's factor";
}

TEST_F(Wave, ALaterNightLeavesTheTutorialShutAndTheFirstEnemyWalksAtTheCastle) {
    clock->dayNum = 4;
    Building& castle = PutBuilding(Kind::CASTLE, 4, 3);
    waves->StartWave();
    EXPECT_FALSE(tutorial->nightTutorial->activeSelf());
    EXPECT_EQ(spawner->enemyCount->text, "0/32");
    Enemy& first = *spawner->enemies.front();
    // A known speed makes the distance predictable: 2 units a second for half a second is 1 unit.
    first.speed = 2;
    app.Step(kFrame);
    EXPECT_FLOAT_EQ(first.hp, 40 * first.hpMultiplier);
    engine::Vec2 start = first.transform().position();
    Run(0.5f);
    engine::Vec2 walked = first.transform().position() - start;
    engine::Vec2 wanted = (castle.transform().position() - start).Normalized();
    EXPECT_NEAR(walked.Length(), 1, 0.05f);
    // A dot product above 0.999 allows the path to stray by less than 3 degrees from the straight
    // line to the castle.
    EXPECT_GT(engine::Vec2::Dot(walked.Normalized(), wanted), 0.999f);
}

TEST_F(Wave, AnEnemyHitTwiceInItsLastFramePaysOneEssenceAndCountsOnce) {
    // A wave of three keeps this single death from winning the night.
    spawner->enemiesToSpawn = 3;
    Enemy& doomed = PutEnemy({3, 3}, 5);
    PutEnemy({6, 6}, 5);
    app.Step(kFrame);
    int essences = money->essences;

    InFrame([&] {
        doomed.TakeDamage(5);
        doomed.TakeDamage(5);  // the object is still there until the end of the frame
    });
    EXPECT_EQ(money->essences, essences + 1);
    EXPECT_EQ(spawner->destroyedEnemies, 1);
    EXPECT_EQ(spawner->enemies.size(), 1u);
    EXPECT_EQ(Count(kDeath), 1u);
    EXPECT_EQ(spawner->enemyCount->text, "1/3");
    EXPECT_EQ(Count(kGrunt), 1u);
}

TEST_F(Wave, AWonWaveHurriesTheClockShowsTheVictoryAndHidesTheCount) {
    clock->dayNum = 2;
    clock->time = DayNightManager::kNightStart + 1;
    clock->isNight = true;
    spawner->enemiesToSpawn = 2;
    spawner->enemyCount->gameObject().SetActive(true);
    Enemy& a = PutEnemy({3, 3}, 5);
    Enemy& b = PutEnemy({6, 6}, 5);
    app.Step(kFrame);
    // Set after the frame and before the deaths, so that the jump to 20 can only come from the
    // win.
    clock->timeMultiplier = DayNightManager::kNightSpeed;

    a.TakeDamage(10);
    EXPECT_EQ(clock->timeMultiplier, DayNightManager::kNightSpeed) << "one still stands";
    b.TakeDamage(10);
    EXPECT_EQ(spawner->enemyCount->text, "2/2");
    EXPECT_FALSE(spawner->enemyCount->gameObject().activeSelf());
    EXPECT_EQ(clock->timeMultiplier, 20);
    EXPECT_EQ(Message(), "Day 2 completed");
    EXPECT_EQ(messages->messageText->color.g, 1);
    EXPECT_EQ(messages->messageText->color.r, 0);
    EXPECT_TRUE(waves->victoryWindow->activeSelf());
    Run(2.05f);
    EXPECT_FALSE(waves->victoryWindow->activeSelf());
}

TEST_F(Wave, TheCountOfAFullWaveWaitsForTheLastLivingEnemy) {
    // The wave counts one enemy while two are alive. Winning takes both a full count and an empty
    // field, so the first death fills the count without ending the night.
    spawner->enemiesToSpawn = 1;
    Enemy& old = PutEnemy({3, 3}, 5);  // left from an earlier night
    Enemy& fresh = PutEnemy({6, 6}, 5);
    app.Step(kFrame);
    fresh.TakeDamage(10);
    EXPECT_EQ(clock->timeMultiplier, 1) << "the full count alone does not win";
    old.TakeDamage(10);
    EXPECT_EQ(clock->timeMultiplier, 20);
}

TEST_F(Wave, SurvivorsBurnAtDawnAndTheLastOfThemWinsTheWaveInDaylight) {
    clock->dayNum = 3;
    clock->isNight = true;
    // A thousandth before the end of the day, so the very next frame wraps the clock.
    clock->time = DayNightManager::kDayLength - 0.001f;
    spawner->enemiesToSpawn = 2;
    Enemy& big = PutEnemy({3, 3}, 200);
    Enemy& small = PutEnemy({6, 6}, 50);
    app.Step(kFrame);  // the clock wraps: dawn
    ASSERT_FALSE(clock->isNight);
    EXPECT_EQ(clock->dayNum, 4);
    // The first tick falls in the frame of dawn itself: 200 - 2.
    EXPECT_FLOAT_EQ(big.hp, 198) << "a hundredth of its full hit points per tick";
    EXPECT_TRUE(big.hpBar->transform().parent()->gameObject().activeSelf());
    Run(1.0f);
    // Ten ticks of 2 points take 198 to 178; the tolerance allows one tick more or less.
    EXPECT_NEAR(big.hp, 178, 2.01f) << "20 per second";
    engine::Ref<Enemy> smallRef(small), bigRef(big);
    // A wait of 0.1 s takes 7 frames, about 0.109 s, so 100 ticks need some 10.9 s, which the 11.5
    // s run since dawn cover. Burning by a share of full hit points kills big and small enemies
    // after the same number of ticks.
    Run(10.5f);  // 100 ticks; each 0.1 s wait ends on the first frame past it
    EXPECT_FALSE(smallRef);
    EXPECT_FALSE(bigRef);
    EXPECT_EQ(spawner->destroyedEnemies, 2);
    EXPECT_EQ(money->essences, 2);
    // The day had already advanced at dawn, so the message names day 4 although the night began on
    // day 3.
    EXPECT_EQ(Message(), "Day 4 completed");
    EXPECT_EQ(clock->timeMultiplier, 20);
}

TEST_F(Wave, GameOverHaltsEveryEnemyAndTheWaveStillBeingReleased) {
    PutBuilding(Kind::CASTLE, 4, 3);
    waves->StartWave();
    // Enemies come at 0, 0.54 and 1.08 s, so three are out and the wave is still being released.
    Run(1.2f);
    ASSERT_EQ(Spawned(), 3u);
    // A speed above zero is what makes the halt visible: enemies left running would move during
    // the 3 s below.
    for (const auto& enemy : spawner->enemies) enemy->speed = 1.5f;
    game->GameOver();
    std::vector<engine::Vec2> halted;
    for (const auto& enemy : spawner->enemies) halted.push_back(enemy->transform().position());
    Run(3);
    EXPECT_EQ(Spawned(), 3u);
    for (std::size_t i = 0; i < halted.size(); ++i)
        EXPECT_EQ(spawner->enemies[i]->transform().position(), halted[i]);
    for (const auto& enemy : spawner->enemies) EXPECT_FALSE(enemy->enabled());
}

TEST_F(Wave, DuskAnnouncesTheComingWaveOnce) {
    clock->dayNum = 2;
    // One frame is about 0.016 s, so the next step crosses dusk.
    clock->time = DayNightManager::kDuskStart - 0.01f;
    app.Step(kFrame);
    EXPECT_EQ(Message(), "Night 2: 26 enemies");
    // With the text cleared, a repeated announcement in the following second would show.
    messages->messageText->text = "";
    Run(1);
    EXPECT_EQ(Message(), "");
}

}  // namespace
