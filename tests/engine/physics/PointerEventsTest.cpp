/*
 * Feeds made-up mouse and touch input to the application and checks which colliders hear enter,
 * over, exit, down and tap. Tests write screen positions into Input and run a frame, and the
 * converter installed by SetUp turns those positions into world points. That converter is shared
 * beyond a single test, so SetUp saves the previous one and TearDown puts it back.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/ColliderPointerEvents.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;
using physics_test::CountOf;
using physics_test::Journal;
using physics_test::PhysicsTest;

namespace {

// A camera at the origin showing 10 units of height on the 1280×720 window:
// 72 pixels per unit, the world origin at the window's centre.
class PointerEvents : public PhysicsTest {
protected:
    void SetUp() override {
        previous = ColliderPointerEvents::screenToWorld();
        // Looks the camera up on each call, so a camera destroyed during a test is noticed.
        // Returning false means there is no world point, and worldPoint is then left as it was.
        ColliderPointerEvents::SetScreenToWorld([](Vec2 screen, Vec2& worldPoint) {
            Camera* camera = Camera::main();
            if (camera) worldPoint = camera->ScreenToWorldPoint(screen);
            return camera != nullptr;
        });
        GameObject::Create("camera").AddComponent<Camera>();
        // Each tile is 1 wide, which leaves a gap from x = 0.5 to 1.5 between them.
        for (float x : {0.0f, 2.0f}) {
            auto& tile = StaticBox(x == 0 ? "A" : "B", {x, 0});
            tile.GetComponent<BoxCollider2D>()->takesPointerHits = true;
            Listen(tile, tile.name);
        }
        // A building standing on tile A, created later and so on top of it.
        auto& building = StaticBox("house", {0, 0}, {0.8f, 0.8f});
        Listen(building, "house");
    }
    void TearDown() override { ColliderPointerEvents::SetScreenToWorld(previous); }

    // Inverse of the camera's mapping. Screen y grows downwards, hence the minus: world (2, 0.2)
    // becomes (784, 345.6).
    static Vec2 Screen(Vec2 world) { return {640 + world.x * 72, 360 - world.y * 72}; }
    void Frame() { app.Step(kFrame); }

    ColliderPointerEvents::ScreenToWorld previous = nullptr;
};

}  // namespace

TEST_F(PointerEvents, HoverEntersOnceIsOverEveryFrameAndExitsOnLeaving) {
    Input::MoveMouse(Screen({0.1f, 0.1f}));
    app.RunFrames(3, kFrame);
    EXPECT_EQ(journal, (Journal{"A enter", "A over", "A over", "A over"}));  // the house takes no pointer hits

    journal.clear();
    Input::MoveMouse(Screen({2, 0.2f}));
    Frame();
    // Moving straight from one tile to the other gives exit before enter, all within one frame.
    EXPECT_EQ(journal, (Journal{"A exit", "B enter", "B over"}));

    journal.clear();
    Input::MoveMouse(Screen({5, 0}));
    // The second frame shows that the exit is not repeated.
    app.RunFrames(2, kFrame);
    EXPECT_EQ(journal, (Journal{"B exit"}));
}

TEST_F(PointerEvents, AColliderThatDropsOutIsExited) {
    Input::MoveMouse(Screen({2, 0}));
    Frame();
    journal.clear();
    // The pointer stays put; only the collider goes. The listener on the same object is still
    // active and hears the exit.
    GameObject::Find("B")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(journal, (Journal{"B exit"}));
}

// A tap is a release over the collider the press began on.
struct Gesture {
    const char* name;
    Vec2 pressAt, releaseAt;
    bool touch;
    long tapsOnA, tapsOnB;
};

class Taps : public PointerEvents, public ::testing::WithParamInterface<Gesture> {};

TEST_P(Taps, ReachOnlyTheColliderPressedAndReleasedOn) {
    const Gesture& g = GetParam();
    // Press, move and release each get a frame of their own, so the release is handled at the new
    // position.
    if (g.touch) {
        Input::TouchDown(0, Screen(g.pressAt));
        Frame();
        Input::TouchMove(0, Screen(g.releaseAt));
        Frame();
        Input::TouchUp(0, Screen(g.releaseAt));
        Frame();
    } else {
        Input::MoveMouse(Screen(g.pressAt));
        Input::PressMouse(0);
        Frame();
        Input::MoveMouse(Screen(g.releaseAt));
        Frame();
        Input::ReleaseMouse(0);
        Frame();
    }
    EXPECT_EQ(CountOf(journal, "A tap"), g.tapsOnA);
    EXPECT_EQ(CountOf(journal, "B tap"), g.tapsOnB);
    // The house covers the middle of tile A, where some gestures press, yet must hear nothing.
    EXPECT_EQ(CountOf(journal, "house tap") + CountOf(journal, "house down"), 0);
    // Works out the pressed tile from x: 0 gives A, 2 gives B, and 5 lies beside both, so no down
    // is checked.
    const char* pressedOn = g.pressAt.x < 1 ? "A down" : g.pressAt.x < 3 ? "B down" : nullptr;
    if (pressedOn) {
        EXPECT_EQ(CountOf(journal, pressedOn), 1);
    }
}

// The drags still expect a down on the first tile but no tap on either.
INSTANTIATE_TEST_SUITE_P(
    Gestures, Taps,
    ::testing::Values(Gesture{"ClickOnA", {0, 0}, {0.2f, 0.1f}, false, 1, 0},
                      Gesture{"DragFromAToB", {0, 0}, {2, 0}, false, 0, 0},
                      Gesture{"PressBesideReleaseOnB", {5, 0}, {2, 0}, false, 0, 0},
                      Gesture{"TouchOnB", {2, 0}, {2, 0.3f}, true, 0, 1},
                      Gesture{"TouchFromBToA", {2, 0}, {0, 0}, true, 0, 0}),
    [](const auto& p) { return p.param.name; });

TEST_F(PointerEvents, WithoutACameraNothingIsHit) {
    // The pointer is over tile A, so only the failing conversion keeps the journal empty.
    Destroy(*GameObject::Find("camera"));
    Input::MoveMouse(Screen({0, 0}));
    app.RunFrames(2, kFrame);
    EXPECT_TRUE(journal.empty());
}
