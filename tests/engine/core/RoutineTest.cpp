/*
 * Checks when routines resume, what ends them, and how their waits relate to scaled time. A
 * routine starts on a component and runs at once to its first wait; stepping the application then
 * moves frames and time forward until the wait is over. The time scale is shared through Time, so
 * tests that set it to 0 put it back to 1 before they go on.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

class Host : public Component {};

class Routines : public ::testing::Test {
protected:
    Application app;
    // Initialised after app, so the object is created while an application exists.
    Host& host = GameObject::Create("host").AddComponent<Host>();
};

// The flag is held by reference across the wait, so the caller's variable must outlive the
// routine.
Routine WaitSeconds(float seconds, bool& done) {
    co_await Seconds{seconds};
    done = true;
}

// Has no end of its own; it stops only when something outside ends it, which makes the counter
// show exactly how long it was kept running.
Routine CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

}  // namespace

TEST_F(Routines, RunsAtOnceUpToItsFirstWait) {
    int steps = 0;
    // The counter is passed as an argument and not captured. The lambda object is gone once this
    // statement ends, while the arguments live on in the routine, so a capture would dangle after
    // the first wait.
    host.StartCoroutine([](int& s) -> Routine {
        ++s;
        co_await NextFrame{};
        ++s;
    }(steps));
    EXPECT_EQ(steps, 1);
    app.Step(0.016f);
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, SecondsWaitUsesScaledTimeAndStandsStillAtTimeScaleZero) {
    bool done = false;
    host.StartCoroutine(WaitSeconds(3.5f, done));
    app.RunFrames(30, 0.1f);  // 3.0 s
    Time::SetTimeScale(0);
    app.RunFrames(100, 0.1f);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1);
    // Brings scaled time to 3.4 s, just short of 3.5; the 10 s of paused frames must not count.
    app.RunFrames(4, 0.1f);
    EXPECT_FALSE(done);
    // Ends at 3.6 s, a little past the limit, so rounding in the summed steps cannot decide the
    // result.
    app.RunFrames(2, 0.1f);
    EXPECT_TRUE(done);
}

// After a pause the two clocks differ; a wait begun then counts from the
// scaled clock alone.
TEST_F(Routines, ASecondsWaitBegunAfterAPauseCountsScaledTimeFromItsStart) {
    app.RunFrames(10, 0.1f);
    Time::SetTimeScale(0);
    app.RunFrames(50, 0.1f);
    Time::SetTimeScale(1);
    app.Step(0.1f);
    // Scaled time is about 1.1 s and unscaled about 6.1 s; the limit of 4.9 leaves room for
    // rounding around the 5 s gap.
    ASSERT_GT(Time::unscaledTime() - Time::time(), 4.9);

    bool done = false;
    host.StartCoroutine(WaitSeconds(1.0f, done));
    app.RunFrames(9, 0.1f);
    EXPECT_FALSE(done);
    app.RunFrames(2, 0.1f);
    EXPECT_TRUE(done);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> order;
    class Late : public Component {
    public:
        std::vector<std::string>* order = nullptr;
        void Update() override {
            // Without this check each later Update would start another routine; the test looks at
            // frame 1 alone.
            if (Time::frameCount() != 1) return;
            order->push_back("Update");
            StartCoroutine([](std::vector<std::string>& o) -> Routine {
                co_await EndOfFrame{};
                o.push_back("EndOfFrame@" + std::to_string(Time::frameCount()));
            }(*order));
        }
        void LateUpdate() override {
            if (Time::frameCount() == 1) order->push_back("LateUpdate");
        }
    };
    GameObject::Create("late").AddComponent<Late>().order = &order;
    app.Step(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "LateUpdate", "EndOfFrame@1"}));
}

TEST_F(Routines, AwaitingARoutineRunsItToTheEnd) {
    std::vector<int> trace;
    auto child = [](std::vector<int>& t) -> Routine {
        t.push_back(2);
        co_await NextFrame{};
        t.push_back(3);
    };
    // The child factory is taken by value, so it stays alive inside the parent routine for as long
    // as that runs.
    host.StartCoroutine([](std::vector<int>& t, auto makeChild) -> Routine {
        t.push_back(1);
        co_await makeChild(t);
        t.push_back(4);
    }(trace, child));
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    app.Step(0.016f);
    // The parent goes on in the same frame in which its child ends; no extra frame is spent
    // between 3 and 4.
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Routines, EndWithTheirOwnerAndWhenItsObjectIsSwitchedOff) {
    int frames = 0;
    host.StartCoroutine(CountFrames(frames));
    app.RunFrames(3);
    EXPECT_EQ(frames, 3);
    host.gameObject().SetActive(false);
    app.RunFrames(3);
    host.gameObject().SetActive(true);
    app.RunFrames(3);
    // Switching the object on again does not revive the routine: the count stays at the 3 from
    // before.
    EXPECT_EQ(frames, 3);

    int other = 0;
    host.StartCoroutine(CountFrames(other));
    Destroy(host.gameObject());
    app.RunFrames(3);
    EXPECT_EQ(other, 0);
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    int frames = 0;
    host.StartCoroutine(CountFrames(frames));
    // Unlike switching off the object, this stops only the component's own hooks.
    host.SetEnabled(false);
    app.RunFrames(3);
    EXPECT_EQ(frames, 3);
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    bool gate = false, passed = false;
    host.StartCoroutine([](bool& g, bool& p) -> Routine {
        co_await WaitUntil{[&g] { return g; }};
        p = true;
    }(gate, passed));
    app.RunFrames(5);
    EXPECT_FALSE(passed);
    gate = true;
    app.Step(0.016f);
    EXPECT_TRUE(passed);
}

TEST_F(Routines, AnExceptionInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture logs;
    int frames = 0;
    host.StartCoroutine([]() -> Routine {
        // Waiting first makes the exception arise during a frame and not inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("routine fault");
    }());
    host.StartCoroutine(CountFrames(frames));
    app.RunFrames(3);
    EXPECT_TRUE(logs.Contains("routine fault"));
    EXPECT_EQ(frames, 3);
}

TEST_F(Routines, RepeatingCallFiresAtOnceThenOnTheFirstFrameAfterEachInterval) {
    std::vector<long long> firedOnFrame;
    // The delay of 0 means the first frame, not the call itself. Due times stay on the 0.5 s grid:
    // the call due at 0.5 fires at 0.6, yet the next is due at 1.0 and not 1.1, hence frame 5.
    host.InvokeRepeating([&] { firedOnFrame.push_back(Time::frameCount()); }, 0, 0.5f);
    app.RunFrames(12, 0.2f);  // frame k ends at time 0.2 k
    // 0.5 s is first reached on frame 3 (0.6), 1.0 on frame 5, 1.5 on frame 8, 2.0 on frame 10.
    EXPECT_EQ(firedOnFrame, (std::vector<long long>{1, 3, 5, 8, 10}));
}

TEST_F(Routines, RepeatingCallStopsOnCancelAndStandsStillWhilePaused) {
    int calls = 0;
    host.InvokeRepeating([&] { ++calls; }, 1.0f, 1.0f);
    Time::SetTimeScale(0);
    app.RunFrames(50, 0.1f);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    // 2.1 s of scaled time cover the calls due at 1 s and 2 s, with a step to spare for rounding.
    app.RunFrames(21, 0.1f);
    EXPECT_EQ(calls, 2);
    host.CancelInvoke();
    app.RunFrames(20, 0.1f);
    EXPECT_EQ(calls, 2);
}
