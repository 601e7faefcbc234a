// The world waits while something holds it; what keeps the interface's
// clock (what survives scene loads, or was made to keep time) runs on, and
// the pause still stops both.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/WorldHold.hpp"

using namespace engine;

namespace {

// Everything a component can measure time with, added up.
class Stopwatch : public Component {
public:
    float updates = 0;  // the sum of deltaTime in Update
    int secondsWaits = 0;
    int invokes = 0;

    // Both timers start here, so the coroutine's waits and the repeated calls measure the same
    // stretch of time, each in steps of 1.
    void Start() override {
        StartCoroutine(Tick());
        InvokeRepeating([this] { ++invokes; }, 1, 1);
    }
    void Update() override { updates += Time::deltaTime(); }

private:
    Routine Tick() {
        for (;;) {
            co_await Seconds{1};
            ++secondsWaits;
        }
    }
};

class WorldHoldTest : public ::testing::Test {
protected:
    Stopwatch& Make(const char* name) { return GameObject::Create(name).AddComponent<Stopwatch>(); }

    Application app;
    // Default initialisers run in declaration order, so app is built before Make creates any
    // objects.
    Stopwatch& world = Make("world");
    Stopwatch& survivor = Make("survivor");
    Stopwatch& keepsTime = Make("keepsTime");
    GameObject& panel = GameObject::Create("panel");

    void SetUp() override {
        DontDestroyOnLoad(survivor.gameObject());
        keepsTime.gameObject().SetClock(TimeClock::Interface);
        // Switched off before the hold is added, so the world is held only once a test activates
        // the panel. The step then gives the stopwatches one normal frame of 0.1.
        panel.SetActive(false);
        panel.AddComponent<WorldHold>();
        app.Step(0.1f);
    }
};

TEST_F(WorldHoldTest, TheWorldStandsStillWhileHeldAndTheInterfaceRunsOn) {
    panel.SetActive(true);
    EXPECT_TRUE(Time::worldWaits());
    app.RunFrames(30, 0.1f);

    EXPECT_FLOAT_EQ(world.updates, 0.1f);  // the frame before the hold
    EXPECT_EQ(world.secondsWaits, 0);
    EXPECT_EQ(world.invokes, 0);
    // These two ran through the frame before the hold and the 30 during it: 31 times 0.1 is 3.1,
    // enough for three whole seconds.
    for (const Stopwatch* running : {&survivor, &keepsTime}) {
        EXPECT_NEAR(running->updates, 3.1f, 1e-4f) << running->gameObject().name;
        EXPECT_EQ(running->secondsWaits, 3) << running->gameObject().name;
        EXPECT_EQ(running->invokes, 3) << running->gameObject().name;
    }

    panel.SetActive(false);
    EXPECT_FALSE(Time::worldWaits());
    app.RunFrames(10, 0.1f);
    // 0.1 from before the hold plus 10 frames of 0.1 makes 1.1.
    EXPECT_NEAR(world.updates, 1.1f, 1e-4f);
    EXPECT_EQ(world.secondsWaits, 1) << "a wait goes on from where the hold stopped it";
}

TEST_F(WorldHoldTest, ThePauseStopsBothClocks) {
    panel.SetActive(true);
    Time::SetTimeScale(0);
    app.RunFrames(30, 0.1f);
    // The scale is set through a static call rather than on app, so the test puts 1 back itself.
    Time::SetTimeScale(1);
    EXPECT_EQ(survivor.secondsWaits, 0);
    EXPECT_EQ(keepsTime.invokes, 0);
}

TEST_F(WorldHoldTest, HoldsAreCountedAndEndWithTheirObjects) {
    GameObject& second = GameObject::Create("second");
    second.AddComponent<WorldHold>();
    panel.SetActive(true);
    // Ends the panel's own hold only; a plain flag in place of a count would set the world going
    // here.
    panel.SetActive(false);
    EXPECT_TRUE(Time::worldWaits()) << "the second panel still holds";
    Destroy(second);
    app.Step(0.1f);
    EXPECT_FALSE(Time::worldWaits());
}

TEST_F(WorldHoldTest, ChildrenTakeTheirParentsClock) {
    GameObject& child = GameObject::Create("child", &survivor.transform());
    EXPECT_EQ(child.clock(), TimeClock::Interface);
    GameObject& moved = GameObject::Create("moved");
    // A parent given after creation must pass its clock on too, not only one passed to Create.
    moved.transform().SetParent(&keepsTime.transform());
    EXPECT_EQ(moved.clock(), TimeClock::Interface);
    EXPECT_EQ(world.gameObject().clock(), TimeClock::World);
}

}  // namespace
