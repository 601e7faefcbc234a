/*
 * Drags a joystick's knob with mouse and touch and checks the direction it reports, the position
 * of its handle and its move and stop events. The fixture records the vectors passed to onMove and
 * counts onStop. Holding the stick reports a move each frame, even without motion, and letting go
 * centres it and reports one stop.
 */
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/Joystick.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// A 200×200 stick centred on canvas point (200, 200): radius 100 units.
class JoystickTest : public ui_test::UiTest {
protected:
    JoystickTest() {
        auto& bg = ImageAt("Joystick", *canvas, {100, 100}, {200, 200});
        stick = &bg.gameObject().AddComponent<Joystick>();
        auto& knob = GameObject::Create("Handle", &bg.transform()).AddComponent<RectTransform>();
        knob.sizeDelta = {60, 60};
        knob.gameObject().AddComponent<Image>();
        stick->handle = knob;
        stick->deadZone = 0.2f;
        stick->onMove.AddListener([this](Vec2 v) { moves.push_back(v); });
        stick->onStop.AddListener([this] { ++stops; });
    }
    // Takes a distance from the stick's centre in canvas units, y up, and gives the matching
    // window point.
    static Vec2 Offset(float dx, float dy) { return Px(200 + dx, 200 + dy); }

    Joystick* stick = nullptr;
    std::vector<Vec2> moves;
    int stops = 0;
};

TEST_F(JoystickTest, DirectionIsZeroInsideTheDeadZoneAndAtMostOneOutside) {
    // The offset is divided by the radius of 100 and not rescaled past the dead zone: 50 units
    // give 0.5. At (300, 300) the length is about 424, so the vector is cut to length 1, or 0.7071
    // on both axes.
    struct {
        float dx, dy;
        Vec2 expected;
    } const cases[] = {
        {10, 10, {0, 0}},            // 0.14 of the radius: dead
        {50, 0, {0.5f, 0}},
        {0, -80, {0, -0.8f}},
        {300, 300, {0.7071f, 0.7071f}},  // beyond the rim: unit length
    };
    // One press is held through all the cases, so they are drags of the same hold.
    PressAt(Offset(0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        MoveTo(Offset(c.dx, c.dy));
        EXPECT_NEAR(stick->inputVector().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(stick->inputVector().y, c.expected.y, 1e-3f);
        EXPECT_NEAR(stick->handle->anchoredPosition.x, c.expected.x * 100, 0.1f);
        EXPECT_NEAR(moves.back().x, c.expected.x, 1e-3f);
    }
}

TEST_F(JoystickTest, ReportsEveryFrameWhileHeldAndStopsOnRelease) {
    PressAt(Offset(60, 0));
    Step(4);  // held still
    // One report from the press and four from the frames held still.
    EXPECT_EQ(moves.size(), 5u);
    EXPECT_NEAR(moves.back().x, 0.6f, 1e-3f);
    ReleaseAt(Offset(60, 0));
    Step(3);
    EXPECT_EQ(moves.size(), 5u);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(stick->inputVector(), Vec2{});
    EXPECT_EQ(stick->handle->anchoredPosition, Vec2{});
}

TEST_F(JoystickTest, FollowsItsOwnFingerOnly) {
    Input::TouchDown(1, Offset(50, 0));
    Step();
    Input::TouchDown(2, Px(900, 500));  // a second finger elsewhere
    Input::TouchMove(2, Px(950, 500));
    Step();
    EXPECT_NEAR(stick->inputVector().x, 0.5f, 1e-3f);
    Input::TouchUp(2, Px(950, 500));
    Step();
    EXPECT_EQ(stops, 0);
    // A cancelled touch ends the hold and reports the stop just as lifting the finger does.
    Input::TouchCancel(1);
    Step();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(stick->isHeld());
}

}  // namespace
