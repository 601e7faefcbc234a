/*
 * Carries controller events from SDL to Gamepad, with SDL's instance id naming the pad throughout.
 * Open and Close keep open_ and Gamepad's connections in step, while button and axis events are
 * translated by the two lookups and passed on without consulting open_. A failed start of the
 * subsystem is logged and does not stop the game.
 */
#include "engine/platform/SdlGamepads.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/input/Gamepad.hpp"

namespace engine {
namespace {

constexpr std::array<std::pair<SDL_GameControllerButton, PadButton>, kPadButtonCount> kButtons{{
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
}};

// Buttons outside the table, such as paddles, give nullopt, and Feed then drops the press.
std::optional<PadButton> ButtonOf(Uint8 sdl) {
    for (auto [from, to] : kButtons)
        if (from == sdl) return to;
    return std::nullopt;
}

std::optional<PadAxis> AxisOf(Uint8 sdl) {
    switch (sdl) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// SDL's sticks point y down and reach -32768 one step further than +32767.
float AxisValue(PadAxis axis, Sint16 raw) {
    // Each side is divided by its own limit, so both ends are reached exactly: -32768 gives -1 and
    // 32767 gives 1. A stick pushed fully up reads -32768 and leaves here as 1 after the flip
    // below.
    float value = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
    bool vertical = axis == PadAxis::LeftY || axis == PadAxis::RightY;
    return vertical ? -value : value;
}

}  // namespace

SdlGamepads::SdlGamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
}

// Once SDL has been shut down as a whole it has closed the pads itself.
SdlGamepads::~SdlGamepads() {
    if (!started_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Pads are closed before the subsystem goes, as their handles do not outlive it.
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Open(int deviceIndex) {
    // A device index holds only until the set of devices changes; the instance id stays with the
    // pad, and later events name it. A negative id means the lookup failed, and a pad already open
    // is left alone.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || open_.contains(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Cannot open a game controller: ") + SDL_GetError());
        return;
    }
    open_[id] = controller;
    Gamepad::Connect(id);
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void SdlGamepads::Close(SDL_JoystickID id) {
    auto it = open_.find(id);
    // A removal for a pad that never opened ends here, so Gamepad hears no disconnect without a
    // connect.
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    Gamepad::Disconnect(id);
    Log::Info("Game controller disconnected");
}

bool SdlGamepads::Feed(const SDL_Event& e) {
    switch (e.type) {
        // For an added device, which is a device index; for a removed one it is the instance id.
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // An unmapped button is still a controller event, so the answer stays true.
            if (auto button = ButtonOf(e.cbutton.button))
                Gamepad::SetButton(e.cbutton.which, *button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (auto axis = AxisOf(e.caxis.axis)) Gamepad::SetAxis(e.caxis.which, *axis, AxisValue(*axis, e.caxis.value));
            return true;
        default: return false;
    }
}

}  // namespace engine
