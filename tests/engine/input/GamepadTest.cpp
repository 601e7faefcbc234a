// A game controller through SDL's virtual joystick, as the window's input
// glue sees a real one: plugged in, pressed, pushed and pulled out.
#include "engine/input/Gamepad.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/Input.hpp"
#include "engine/platform/SdlInput.hpp"

namespace {
using engine::Gamepad;
using engine::PadAxis;
using engine::PadButton;

// Each test gets its own SdlInput and a freshly reset Input. The helpers that change a pad end
// with Frame(), so a test can check Gamepad right after calling one. Pads are named by their slot
// in `pads`, which is not SDL's device index; IndexOf() translates between the two.
class PadThroughSdl : public ::testing::Test {
protected:
    PadThroughSdl() { engine::Input::Reset(); }
    // Unplugging from the last slot backwards keeps the remaining slots valid. Detach() runs a
    // frame, which still needs `input`; that works because members are destroyed only after this
    // body.
    ~PadThroughSdl() override {
        while (!pads.empty()) Detach(pads.size() - 1);
        engine::Input::Reset();
    }

    // Plugs in a pad with six axes and fifteen buttons, triggers released
    // (a virtual trigger rests halfway), and returns its slot in `pads`.
    std::size_t Attach() {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
        // this method returns a slot.
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        pads.push_back(joystick);
        // Both triggers are set before the first Frame(), so that the pad's first frame does not
        // already show them half pulled.
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        Frame();
        return pads.size() - 1;
    }
    // Pulls the pad out; the slots of later pads move down by one.
    void Detach(std::size_t slot) {
        // The index has to be found before the joystick is closed, since IndexOf() asks the open
        // handle for its instance id.
        int index = IndexOf(slot);
        SDL_JoystickClose(pads[slot]);
        SDL_JoystickDetachVirtual(index);
        pads.erase(pads.begin() + static_cast<std::ptrdiff_t>(slot));
        Frame();
    }
    // The device index of a pad: indices shift as pads come and go.
    int IndexOf(std::size_t slot) const {
        // The instance id stays with a device for as long as it is plugged in, so it can be
        // matched against the current device list.
        SDL_JoystickID id = SDL_JoystickInstanceID(pads[slot]);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }
    void Button(std::size_t slot, int button, bool down) {
        // This only stores the new state in the virtual device. The event appears when SDL updates
        // its joysticks, which polling in Frame() does.
        SDL_JoystickSetVirtualButton(pads[slot], button, down ? 1 : 0);
        Frame();
    }
    // `value` is in SDL's raw range, -32768 to 32767, before any dead zone or change of sign.
    void Axis(std::size_t slot, int axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(pads[slot], axis, value);
        Frame();
    }
    // The window's events of one frame, then the frame's input.
    void Frame() {
        // The queue is emptied before BeginFrame(), because Input shows a frame only what was fed
        // before it began.
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.Feed(e, 1280, 720);
        engine::Input::BeginFrame();
    }

    // Declared before `pads` and built before the constructor's body, so SDL's controller support
    // is running by the time a test attaches a pad.
    engine::SdlInput input;  // starts SDL's controller subsystem
    std::vector<SDL_Joystick*> pads;
};

TEST_F(PadThroughSdl, EveryButtonAndAxisReachesItsPlaceInThePadLayout) {
    std::size_t pad = Attach();
    const std::pair<int, PadButton> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    };
    // The SDL constants, 0 to 14, serve directly as button numbers of the virtual joystick, which
    // is why Attach() asks for fifteen. Each button is released before the next is pressed, so the
    // edges seen belong to one button.
    for (auto [sdl, button] : buttons) {
        SCOPED_TRACE("SDL button " + std::to_string(sdl));
        Button(pad, sdl, true);
        EXPECT_TRUE(Gamepad::GetButtonDown(button));
        EXPECT_TRUE(Gamepad::GetButton(button));
        Button(pad, sdl, false);
        if (button == PadButton::Guide) {
            // SDL holds a guide release back until the press is 250 ms old.
            SDL_Delay(300);
            // The frame run by Button() came too early to see the guide release. After the delay
            // this one polls again, and the "up" edge shows here.
            Frame();
        }
        EXPECT_TRUE(Gamepad::GetButtonUp(button));
        EXPECT_FALSE(Gamepad::GetButton(button));
    }

    // SDL's sticks point y down; ours point it up.
    const std::tuple<int, Sint16, PadAxis, float> axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX, PadAxis::LeftX, 1},
        {SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX, PadAxis::LeftY, -1},
        {SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MIN, PadAxis::RightX, -1},
        {SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MIN, PadAxis::RightY, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX, PadAxis::RightTrigger, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX, PadAxis::LeftTrigger, 1},
    };
    // No axis is put back to rest in this loop. The checks after it rely on that: the left stick
    // is still in its corner and the right trigger still pulled.
    for (auto [sdl, value, axis, expected] : axes) {
        SCOPED_TRACE("SDL axis " + std::to_string(sdl));
        Axis(pad, sdl, value);
        EXPECT_NEAR(Gamepad::GetAxis(axis), expected, 1e-4f);
    }
    EXPECT_TRUE(Gamepad::RightTriggerHeld());
    // Both axes are at their limit, so the raw vector (1, -1) would be about 1.41 long; a length
    // of 1 shows that the stick is also limited to the unit circle.
    EXPECT_NEAR(Gamepad::LeftStick().Length(), 1, 1e-4f) << "pushed to the rim, the dead zone cut out";
    Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    EXPECT_FALSE(Gamepad::RightTriggerHeld());
}

TEST_F(PadThroughSdl, PadsComeAndGoWhilePlayingAndTheLastUsedOneIsRead) {
    EXPECT_EQ(Gamepad::connectedCount(), 0);
    std::size_t first = Attach();
    EXPECT_EQ(Gamepad::connectedCount(), 1);
    EXPECT_FALSE(Gamepad::inUse()) << "plugging in alone does not take the turn";
    std::size_t second = Attach();
    EXPECT_EQ(Gamepad::connectedCount(), 2);

    // The second pad's stick stays pushed from here on, which the checks after the first pad is
    // pulled out depend on.
    Axis(second, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    EXPECT_TRUE(Gamepad::inUse());
    EXPECT_NEAR(Gamepad::GetAxis(PadAxis::LeftX), 1, 1e-4f);
    Button(first, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(Gamepad::GetButtonDown(PadButton::A));
    // The second pad's stick is still at its limit, so a 0 here shows that the pads are read one
    // at a time and not merged.
    EXPECT_EQ(Gamepad::GetAxis(PadAxis::LeftX), 0) << "the first pad, now in use, rests";

    Detach(first);
    EXPECT_EQ(Gamepad::connectedCount(), 1);
    EXPECT_TRUE(Gamepad::inUse());
    EXPECT_FALSE(Gamepad::GetButton(PadButton::A)) << "an unplugged pad's buttons are gone";
    // No new event came from the other pad. Its stick position was remembered while the first pad
    // was being read.
    EXPECT_NEAR(Gamepad::GetAxis(PadAxis::LeftX), 1, 1e-4f) << "the other pad took over";

    // Slot 0 now holds what was `second`, because the first pad's removal moved it down.
    Detach(0);
    EXPECT_EQ(Gamepad::connectedCount(), 0);
    EXPECT_FALSE(Gamepad::inUse());
    EXPECT_EQ(Gamepad::GetAxis(PadAxis::LeftX), 0);

    Attach();
    EXPECT_EQ(Gamepad::connectedCount(), 1) << "a pad plugged in again is seen again";
}

// The event is taken by value because SDL_PushEvent wants a non-const pointer. SDL returns 1 when
// the event was queued, 0 when it was filtered and a negative number on error. A failed ASSERT
// leaves only this function, not the calling test.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

TEST_F(PadThroughSdl, PadAndKeyboardAndMouseTakeTurnsWithoutASetting) {
    std::size_t pad = Attach();
    Button(pad, SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(Gamepad::inUse());

    // Keyboard and mouse have no virtual device here, so their events are built by hand and reach
    // Input at the next Frame().
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    Push(key);
    Frame();
    EXPECT_FALSE(Gamepad::inUse());
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::W));

    // B was held while the keyboard took over; letting it go must not hand the turn back.
    Button(pad, SDL_CONTROLLER_BUTTON_B, false);
    Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // drift inside the dead zone
    EXPECT_FALSE(Gamepad::inUse()) << "a release or a drifting stick does not take the turn";
    // 20000 is about 0.61 of full travel, against about 0.09 for the drift of 3000.
    Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 20000);
    EXPECT_TRUE(Gamepad::inUse());

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    Push(motion);
    Frame();
    EXPECT_FALSE(Gamepad::inUse());
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{300, 200}));
}

}  // namespace
