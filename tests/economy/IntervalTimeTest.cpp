// The once-per-interval gate, polled every frame of game time.
#include <gtest/gtest.h>

#include "economy/IntervalTime.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames (from creation) in which the gate answered true.
std::vector<int> OpenFrames(engine::Application& app, IntervalTime& gate, int frames) {
    std::vector<int> open;
    for (int f = 1; f <= frames; ++f) {
        app.Step(kFrame);
        if (gate.IsNextTime()) open.push_back(f);
    }
    return open;
}

TEST(IntervalTime, OpensFirstAfterOneIntervalThenOncePerIntervalFromEachOpening) {
    engine::Application app;
    app.Step(kFrame);
    IntervalTime gate(1.0f);
    std::vector<int> open = OpenFrames(app, gate, 200);
    ASSERT_GE(open.size(), 3u);
    // The first frame more than one second after creation, then one second
    // after each opening; 60 frames of 1/60 s add up to a hair over one second.
    for (int gap : {open[0], open[1] - open[0], open[2] - open[1]}) {
        EXPECT_GE(gap, 60);
        EXPECT_LE(gap, 61);
    }
}

TEST(IntervalTime, OpensAtMostOncePerFrameAndAtOnceWhenForced) {
    engine::Application app;
    IntervalTime gate(0.5f, 10.0f);
    app.RunFrames(31, kFrame);
    EXPECT_TRUE(gate.IsNextTime()) << "the start delay differs from the interval";
    EXPECT_FALSE(gate.IsNextTime()) << "a second query in the same frame";
    gate.ForceNextTime();
    EXPECT_TRUE(gate.IsNextTime());
    EXPECT_FALSE(gate.IsNextTime());
}

TEST(IntervalTime, StandsStillWhileTheGameIsPaused) {
    engine::Application app;
    IntervalTime gate(1.0f);
    engine::Time::SetTimeScale(0);
    EXPECT_TRUE(OpenFrames(app, gate, 180).empty());
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(OpenFrames(app, gate, 62).size(), 1u);
}

}  // namespace
