#pragma once
// Game controllers, in the layout of a common twin-stick pad: the state of
// one frame, fed by a backend (the window's controller glue, or a test) and
// made visible together with the rest of the input at Input::BeginFrame().
//
// The game is played with one pad at a time: the pad that was used last is
// the one read, and unplugging it hands over to another connected pad. The
// pad and the keyboard and mouse take turns without a setting: a pad button
// or a stick pushed past its dead zone makes the pad the device in use, a key,
// a click, a wheel turn, a touch or a mouse movement gives the turn back.
#include <cstddef>

#include "engine/math/Math.hpp"

namespace engine {

enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::DpadRight) + 1;

// Sticks run from -1 to 1 with y up (pushed away from the player is +1);
// triggers from 0 (released) to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr std::size_t kPadAxisCount = static_cast<std::size_t>(PadAxis::RightTrigger) + 1;

class Gamepad {
public:
    // A stick inside this radius reads as centred.
    static constexpr float kStickDeadZone = 0.25f;
    // A trigger counts as held from here on.
    static constexpr float kTriggerHeld = 0.5f;

    // Called by Input::BeginFrame and Input::Reset.
    static void BeginFrame();
    static void Reset();

    static int connectedCount();
    // Whether the pad took the last turn from the keyboard and mouse.
    static bool inUse();

    // The pad in use: buttons held, pressed or released in this frame.
    static bool GetButton(PadButton button);
    static bool GetButtonDown(PadButton button);
    static bool GetButtonUp(PadButton button);
    // The raw axis value of the pad in use (0 without a pad).
    static float GetAxis(PadAxis axis);
    // A stick with its dead zone cut out and rescaled, so that the reading
    // grows from 0 at the edge of the dead zone to length 1 at the rim.
    static Vec2 LeftStick();
    static Vec2 RightStick();
    static bool RightTriggerHeld();

    // Feeding, from the backend or a test; visible from the next BeginFrame.
    // Ids are the backend's, stable while the pad stays plugged in.
    static void Connect(int id);
    static void Disconnect(int id);
    static void SetButton(int id, PadButton button, bool pressed);
    static void SetAxis(int id, PadAxis axis, float value);
    static void KeyboardOrMouseUsed();
};

}  // namespace engine
