/*
 * Checks the server clock, the seeded random source, the draw of indexes without repeats, and the
 * colour table. The clock tests set a time in ServerTimeTool and run application frames, then
 * expect the stored time plus the elapsed time. That stored time is static and outlives a test, so
 * the fixture clears it first. The random tests check bounds and distinctness, not particular
 * draws, so they do not depend on the generator's sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "net/NetTestSupport.hpp"
#include "net/wire/Colors.hpp"
#include "net/wire/RandomCenter.hpp"
#include "net/wire/RandomIdxs.hpp"
#include "framework/ServerTimeTool.hpp"

namespace {

class ServerClock : public ::testing::Test {
protected:
    // Set ignores a value it already holds, so a time left by an earlier test could turn this
    // test's first Set into a no-op.
    ServerClock() { ServerTimeTool::serverTimeSpanSeconds = 0; }
    engine::Application app;
};

TEST_F(ServerClock, RunsOnFromTheMomentItWasSet) {
    // Frames run before Set show that the elapsed part counts from Set, not from the start of the
    // application.
    app.RunFrames(3);
    ServerTimeTool::Set(1700000000);
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1700000000);
    app.RunFor(2.0f, 0.25f);
    EXPECT_NEAR(ServerTimeTool::ServerTimeSpanSeconds(), 1700000002.0, 0.3);
    EXPECT_NEAR(ServerTimeTool::realDeltaTimeSinceStartup(), 2.0, 0.3);
}

TEST_F(ServerClock, IgnoresZeroAndTheValueItAlreadyHolds) {
    ServerTimeTool::Set(1700000000);
    app.RunFor(1.0f, 0.25f);
    double before = ServerTimeTool::ServerTimeSpanSeconds();
    ServerTimeTool::Set(0);
    ServerTimeTool::Set(-5);
    ServerTimeTool::Set(1700000000);
    EXPECT_DOUBLE_EQ(ServerTimeTool::ServerTimeSpanSeconds(), before) << "the elapsed part must not restart";
}

TEST_F(ServerClock, RoundsHalvesToEven) {
    // Both halves are needed: rounding up would give 11 and 12, and cutting off would give 10 and
    // 11.
    ServerTimeTool::Set(10.5);
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 10);
    ServerTimeTool::Set(11.5);
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 12);
    ServerTimeTool::Set(1e12);
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), INT32_MAX) << "saturates instead of wrapping";
}

TEST_F(ServerClock, LoginPairStoresUnconditionally) {
    // Unlike Set, SetLogin takes a zero as a real value.
    ServerTimeTool::SetLogin(0);
    EXPECT_DOUBLE_EQ(ServerTimeTool::ServerLoginTimeSpanSeconds(), 0);
    ServerTimeTool::SetLogin(500);
    app.RunFor(1.0f, 0.25f);
    EXPECT_NEAR(ServerTimeTool::ServerLoginTimeSpanSeconds(), 501, 0.3);
}

TEST(RandomCenter, RangesRespectTheirBounds) {
    RandomCenter& random = RandomCenter::Instance();
    random.InitState(42);
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive for integers but may be reached by floats. An empty integer
        // range gives its lower bound.
        int v = random.GetIntRange(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        float f = random.GetFloatRange(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(random.GetIntRange(5, 5), 5);
}

TEST(RandomCenter, ListsAreDistinctDrawsOrTheWholeRange) {
    RandomCenter& random = RandomCenter::Instance();
    auto drawn = random.GetRandomList(0, 100, 10);
    EXPECT_EQ(drawn.size(), 10u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 10u);
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int v) { return v >= 0 && v < 100; }));
    // The range 2 to 6 holds four values, so a count of 4 or 9 returns them all in order.
    EXPECT_EQ(random.GetRandomList(2, 6, 4), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(random.GetRandomList(2, 6, 9), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_TRUE(random.GetRandomList(6, 2, 3).empty());
}

TEST(RandomIdxs, DrawsEveryIndexOnceThenNothing) {
    RandomIdxs idxs;
    idxs.Reset(6);
    std::set<int> seen;
    for (int i = 0; i < 6; ++i) {
        auto v = idxs.GetValue();
        ASSERT_TRUE(v);
        seen.insert(*v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(idxs.GetValue());
}

TEST(Colors, RandomColourIsOneOfTheTable) {
    for (int i = 0; i < 50; ++i) {
        engine::Color c = Colors::GetRandColor();
        EXPECT_NE(std::find(Colors::colors.begin(), Colors::colors.end(), c), Colors::colors.end());
    }
}

}  // namespace
