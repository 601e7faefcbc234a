/*
 * Tests which device steers the player character and how input becomes velocity and rotation.
 * Input is set on the engine's keyboard, mouse and gamepad state, a frame is run so that the
 * movement component reads it, and then the body's velocity and the character's angle are
 * compared. The joystick calls are the exception: they act at once, without a frame.
 */
#include "combat/PlayerMovement.hpp"

#include <cmath>

#include "combat/PlayerFixture.hpp"

namespace {
using namespace test_game;
using engine::Key;
using engine::Vec2;

class PlayerMovementTest : public PlayerFixture {
protected:
    // The body's velocity is speed times the frame time, not speed itself, so a whole second of
    // walking covers just Step() units.
    float Step() const { return movement->speed * kFrame; }
    static void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }
};

TEST_F(PlayerMovementTest, KeysWalkAtOneSpeedWithUpOverDownAndLeftOverRight) {
    // A diagonal walk keeps the length Step(), so each axis gets Step() / sqrt(2).
    const float d = Step() / std::sqrt(2.0f);
    const std::pair<std::vector<Key>, Vec2> cases[] = {
        {{Key::W}, {0, Step()}},          {{Key::Down}, {0, -Step()}},     {{Key::A}, {-Step(), 0}},
        {{Key::Right}, {Step(), 0}},      {{Key::W, Key::A}, {-d, d}},     {{Key::S, Key::D}, {d, -d}},
        {{Key::W, Key::S}, {0, Step()}},  {{Key::A, Key::D}, {-Step(), 0}}, {{}, {0, 0}},
    };
    for (const auto& [keys, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(keys.size()) + " keys");
        for (Key k : keys) engine::Input::PressKey(k);
        Frames(1);
        ExpectNear(body->velocity, expected);
        // A pressed key stays down until released, so each case lets go of its keys before the
        // next one starts.
        for (Key k : keys) engine::Input::ReleaseKey(k);
        Frames(1);
        ExpectNear(body->velocity, {0, 0});
    }
}

TEST_F(PlayerMovementTest, HoldingAKeyWalksTheCharacterAndItAlwaysFacesThePointer) {
    engine::Input::MoveMouse(ScreenOf(kStart + Vec2{-2, 0}));
    engine::Input::PressKey(Key::D);
    Frames(64);
    engine::Input::ReleaseKey(Key::D);
    Frames(1);
    float walked = player->transform().position().x - kStart.x;
    EXPECT_NEAR(walked, Step(), 0.01f) << "speed x frame time per second, for a second";
    EXPECT_NEAR(player->transform().rotation(), 180, 3) << "still facing the pointer left of the start";
}

TEST_F(PlayerMovementTest, TheJoystickSteersAndTurnsTheCharacterUntilReleased) {
    movement->JoystickMovement({0.6f, 0.8f});
    // (0.6, 0.8) has length 1, so the velocity has the full length Step() and the angle is about
    // 53 degrees.
    ExpectNear(body->velocity, Vec2{0.6f, 0.8f} * Step());
    EXPECT_NEAR(player->transform().rotation(), std::atan2(0.8f, 0.6f) * 180 / 3.14159265f, 1e-3f);
    movement->StopJoystick();
    ExpectNear(body->velocity, {0, 0});
}

// The left stick walks, the right one aims and its aim stays when it is let go.
TEST_F(PlayerMovementTest, APadInUseWalksWithTheLeftStickAndAimsWithTheRight) {
    engine::Gamepad::Connect(3);
    engine::Gamepad::SetAxis(3, engine::PadAxis::LeftX, -1);
    engine::Gamepad::SetAxis(3, engine::PadAxis::RightY, -1);
    // The pointer lies to the right, which would mean 0 degrees; the -90 below can therefore come
    // only from the right stick.
    engine::Input::MoveMouse(ScreenOf(kStart + Vec2{3, 0}));
    Frames(1);
    ExpectNear(body->velocity, {-Step(), 0});
    EXPECT_NEAR(player->transform().rotation(), -90, 1e-3f) << "the pad aims, not the pointer";
    engine::Gamepad::SetAxis(3, engine::PadAxis::LeftX, 0.1f);  // inside the dead zone
    engine::Gamepad::SetAxis(3, engine::PadAxis::RightY, 0);
    Frames(1);
    ExpectNear(body->velocity, {0, 0});
    EXPECT_NEAR(player->transform().rotation(), -90, 1e-3f);

    engine::Gamepad::KeyboardOrMouseUsed();  // the window saw the mouse move
    engine::Input::MoveMouse(ScreenOf(player->transform().position() + Vec2{3, 0}));
    Frames(1);
    EXPECT_NEAR(player->transform().rotation(), 0, 1e-3f) << "the mouse has the turn again";
}

}  // namespace
