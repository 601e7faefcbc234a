/*
 * Checks how events fed to Input between frames become the state a game reads during one. Each
 * test feeds presses, moves, text or touches, calls Input::BeginFrame() to publish them, and then
 * reads the getters, which keep their answers until the next BeginFrame(). Edges, scroll and typed
 * text last one frame, while held buttons and the mouse position carry over. Touches run through
 * phases, and one phase per frame is shown for a finger, so a quick tap is spread over two frames.
 */
#include "engine/input/Input.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Input is reached through static calls, so its state would outlive a test; resetting on both
// sides keeps one test's held keys or touches out of the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// One frame of a button's life: the events fed before it ("P" press, "R"
// release, in order) and what the frame shows ("D" down, "H" held, "U" up).
struct ButtonFrame {
    const char* fed;
    const char* shows;
};

// The frames run in order on the same button, each starting from what the one before left behind.
struct ButtonCase {
    const char* name;
    std::vector<ButtonFrame> frames;
};

// The table is built on first use and lives until the program ends, so the reference stays valid.
// Two cases need care. With the button held, "RP" shows "DHU": both edges happened and it ends
// down. "PRPR" from rest shows "DU" without "H", because it ends up, and two taps give no more
// edges than one.
const std::vector<ButtonCase>& ButtonCases() {
    static const std::vector<ButtonCase> cases = {
        {"press then hold", {{"P", "DH"}, {"", "H"}, {"", "H"}}},
        {"press and release in one frame", {{"PR", "DU"}, {"", ""}}},
        {"hold then release", {{"P", "DH"}, {"", "H"}, {"R", "U"}, {"", ""}}},
        {"repeated press while held", {{"P", "DH"}, {"P", "H"}, {"PP", "H"}}},
        {"release without a press", {{"R", ""}, {"", ""}}},
        {"release and press again in one frame", {{"P", "DH"}, {"RP", "DHU"}, {"", "H"}}},
        {"two taps in one frame", {{"PRPR", "DU"}, {"", ""}}},
    };
    return cases;
}

// Wraps Input's static calls for one button, so that the same table of cases can drive a key and a
// mouse button.
struct Device {
    const char* name;
    std::function<void()> press, release;
    std::function<bool()> down, held, up;
};

TEST_F(InputTest, KeysAndMouseButtonsFollowTheEdgeRules) {
    const Device devices[] = {
        {"key Space", [] { Input::PressKey(Key::Space); }, [] { Input::ReleaseKey(Key::Space); },
         [] { return Input::GetKeyDown(Key::Space); }, [] { return Input::GetKey(Key::Space); },
         [] { return Input::GetKeyUp(Key::Space); }},
        {"right mouse button", [] { Input::PressMouse(1); }, [] { Input::ReleaseMouse(1); },
         [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButton(1); },
         [] { return Input::GetMouseButtonUp(1); }},
    };
    for (const Device& device : devices) {
        for (const ButtonCase& c : ButtonCases()) {
            // Without a reset the state of one case would spoil the next: "press then hold" ends
            // with the button down, so the following press would count as a repeat and give no
            // "down" edge.
            Input::Reset();
            for (std::size_t f = 0; f < c.frames.size(); ++f) {
                SCOPED_TRACE(std::string(device.name) + ", " + c.name + ", frame " + std::to_string(f));
                // An empty string feeds nothing, which makes a frame without events. A character
                // other than 'P' counts as a release.
                for (const char* e = c.frames[f].fed; *e; ++e) (*e == 'P' ? device.press : device.release)();
                Input::BeginFrame();
                std::string shows = c.frames[f].shows;
                // Comparing with whether the letter is present checks both ways, so an edge that
                // should not show fails as well.
                EXPECT_EQ(device.down(), shows.find('D') != std::string::npos);
                EXPECT_EQ(device.held(), shows.find('H') != std::string::npos);
                EXPECT_EQ(device.up(), shows.find('U') != std::string::npos);
            }
        }
    }
}

TEST_F(InputTest, ButtonsAreIndependentAndOutOfRangeOnesAreIgnored) {
    Input::PressKey(Key::W);
    Input::PressMouse(0);
    // 7 and -1 name no mouse button. They must neither disturb button 0 nor be reported when read
    // back.
    Input::PressMouse(7);
    Input::PressMouse(-1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::S));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputTest, AnyKeyDownCountsKeysAndMouseButtonsInTheirFirstFrame) {
    Input::BeginFrame();
    EXPECT_FALSE(Input::anyKeyDown());
    Input::PressKey(Key::Num1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::anyKeyDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::anyKeyDown());  // still held, but not new
    // Num1 is still held at this point, so the result below comes from the new mouse press alone.
    Input::PressMouse(2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::anyKeyDown());
}

// A frame's answers must not change halfway through it, or two pieces of game code running in the
// same frame could see different input.
TEST_F(InputTest, EventsFedDuringAFrameWaitForTheNextOne) {
    Input::BeginFrame();
    Input::PressKey(Key::Escape);
    Input::MoveMouse({640, 360});
    Input::Scroll(1);
    Input::TypeText("a");
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    // Nothing has moved the mouse since the reset, so the position is still the zero vector.
    EXPECT_EQ(Input::mousePosition(), Vec2{});
    EXPECT_EQ(Input::mouseScrollDelta(), 0.0f);
    EXPECT_EQ(Input::inputString(), "");
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::mousePosition(), (Vec2{640, 360}));
}

TEST_F(InputTest, MouseKeepsItsLastPositionAcrossFrames) {
    Input::MoveMouse({10, 20});
    // Moves replace each other within a frame: the last one, (30, 700), wins, and (10, 20) is
    // never seen.
    Input::MoveMouse({30, 700});
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 700}));
    // A frame without mouse events keeps the position, unlike the scroll amount, which falls back
    // to zero.
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 700}));
}

TEST_F(InputTest, ScrollSumsTheFramesWheelEventsAndResets) {
    Input::Scroll(1);
    Input::Scroll(1);
    // Wheel steps add up with their signs: 1 + 1 - 0.5 = 1.5.
    Input::Scroll(-0.5f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1.5f);
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), 0.0f);
    Input::Scroll(-2);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -2.0f);
}

TEST_F(InputTest, TypedTextIsKeptForOneFrameInOrder) {
    Input::TypeText("4111 ");
    // These bytes lie outside ASCII and must come through unchanged, joined to the text typed
    // before them.
    Input::TypeText("\xE9\x94\xAE");
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "4111 \xE9\x94\xAE");
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");
}

// `index` is the place in the frame's touch list, while `fingerId` is the number the event source
// gave the finger; the two need not agree. A mismatch does not stop the other fields from being
// compared.
void ExpectTouch(int index, int fingerId, Vec2 position, Vec2 delta, TouchPhase phase) {
    SCOPED_TRACE("touch " + std::to_string(index));
    Touch touch = Input::GetTouch(index);
    EXPECT_EQ(touch.fingerId, fingerId);
    EXPECT_EQ(touch.position, position);
    EXPECT_EQ(touch.deltaPosition, delta);
    EXPECT_EQ(touch.phase, phase);
}

TEST_F(InputTest, TouchGoesThroughItsPhasesWithMovementSinceTheLastFrame) {
    Input::TouchDown(5, {100, 100});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    ExpectTouch(0, 5, {100, 100}, {}, TouchPhase::Began);

    Input::BeginFrame();
    ExpectTouch(0, 5, {100, 100}, {}, TouchPhase::Stationary);

    Input::TouchMove(5, {101, 102});
    // The change is measured from the position shown last frame, not from the previous event:
    // (103, 104) - (100, 100) = (3, 4).
    Input::TouchMove(5, {103, 104});
    Input::BeginFrame();
    ExpectTouch(0, 5, {103, 104}, {3, 4}, TouchPhase::Moved);

    Input::TouchMove(5, {110, 100});
    Input::TouchMove(5, {103, 104});  // moved away and back: no net movement
    Input::BeginFrame();
    ExpectTouch(0, 5, {103, 104}, {}, TouchPhase::Stationary);

    // The lift carries a position of its own, so the last frame still reports movement: 105 - 103
    // = 2. The touch stays in the list for that frame and is gone in the next.
    Input::TouchUp(5, {105, 104});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    ExpectTouch(0, 5, {105, 104}, {2, 0}, TouchPhase::Ended);

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The lift is held back for a frame, so that code waiting for Began and code waiting for Ended
// both see the tap.
TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    Input::TouchDown(0, {50, 60});
    Input::TouchMove(0, {52, 60});
    Input::TouchUp(0, {53, 60});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // A move in the first frame shifts the position from 50 to 52 but gives no delta, since there
    // is no earlier frame to measure from.
    ExpectTouch(0, 0, {52, 60}, {}, TouchPhase::Began);

    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The delayed lift is measured from the position shown with Began: 53 - 52 = 1.
    ExpectTouch(0, 0, {53, 60}, {1, 0}, TouchPhase::Ended);

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingerLiftedAndPutDownAgainInOneFrameStartsANewTouchNextFrame) {
    Input::TouchDown(0, {10, 10});
    Input::BeginFrame();
    Input::TouchUp(0, {10, 10});
    // The same finger number comes back before the old touch has been reported as ended. The new
    // touch waits a frame, so the game sees Ended at the old place and then Began at the new one.
    Input::TouchDown(0, {300, 200});
    Input::BeginFrame();
    ExpectTouch(0, 0, {10, 10}, {}, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    ExpectTouch(0, 0, {300, 200}, {}, TouchPhase::Began);
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndOwnPhases) {
    Input::TouchDown(1, {100, 100});
    Input::TouchDown(2, {200, 100});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);

    // A pinch: both move; then the first finger lifts while the second stays.
    Input::TouchMove(1, {90, 100});
    Input::TouchMove(2, {210, 100});
    Input::BeginFrame();
    ExpectTouch(0, 1, {90, 100}, {-10, 0}, TouchPhase::Moved);
    ExpectTouch(1, 2, {210, 100}, {10, 0}, TouchPhase::Moved);

    // The lifted finger keeps index 0 during its Ended frame. Only afterwards does the second
    // finger move from index 1 to 0, so game code should follow a finger by its id.
    Input::TouchUp(1, {90, 100});
    Input::BeginFrame();
    ExpectTouch(0, 1, {90, 100}, {}, TouchPhase::Ended);
    ExpectTouch(1, 2, {210, 100}, {}, TouchPhase::Stationary);

    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    ExpectTouch(0, 2, {210, 100}, {}, TouchPhase::Stationary);
}

TEST_F(InputTest, CanceledTouchIsReportedForOneFrame) {
    Input::TouchDown(3, {1, 1});
    Input::BeginFrame();
    // A cancel brings no position, so the touch ends where it was last seen.
    Input::TouchCancel(3);
    Input::BeginFrame();
    ExpectTouch(0, 3, {1, 1}, {}, TouchPhase::Canceled);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, UnknownFingersAndIndicesAreHarmless) {
    // Moving or lifting a finger that never went down must not create a touch. Reading an index
    // that does not exist gives a touch with finger id -1.
    Input::TouchMove(9, {5, 5});
    Input::TouchUp(9, {5, 5});
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
}

TEST_F(InputTest, ResetForgetsStateAndQueuedEvents) {
    Input::PressKey(Key::A);
    Input::TouchDown(0, {1, 1});
    Input::BeginFrame();
    // A is already published as held while D is still queued, so the reset has to clear both.
    Input::PressKey(Key::D);
    Input::Reset();
    // This frame would bring out D if the queue had survived the reset.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_FALSE(Input::GetKeyDown(Key::D));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
