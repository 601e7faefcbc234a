/*
 * Turns SDL events into calls on Input and tells Gamepad when the keyboard, the mouse or a finger
 * is used. Feed offers an event to the pads first, then handles it by type. Touches go through
 * fingers_, which must see a finger come down first: motion or lifting of a finger it does not
 * hold is dropped.
 */
#include "engine/platform/SdlInput.hpp"

#include <set>

#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/detail/SdlKeyMap.hpp"

namespace engine {
namespace {

int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Releases and key repeats do not count, so a key let go or still held while a pad is in use is
// not reported as new use.
bool IsKeyboardOrMouseUse(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: return !e.key.repeat;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN: return true;
        default: return false;
    }
}

}  // namespace

// Touch ids are kept small and reused, as a phone numbers its fingers.
int SdlInput::FingerId(SDL_FingerID finger, bool began) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!began) return -1;
    std::set<int> used;
    for (const auto& [sdl, id] : fingers_) used.insert(id);
    // The lowest free number: with fingers 0 and 1 down, lifting 0 leaves 1 as it is, and the next
    // finger down gets 0.
    int id = 0;
    while (used.contains(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::ReleaseFinger(SDL_FingerID finger) { fingers_.erase(finger); }

// With the map empty, a finger still on the glass has no number, so its motion and lifting are
// ignored until it comes down again.
void SdlInput::CancelTouches() {
    for (const auto& [sdl, id] : fingers_) Input::TouchCancel(id);
    fingers_.clear();
}

bool SdlInput::Feed(const SDL_Event& e, int windowWidth, int windowHeight) {
    auto touchPoint = [&](const SDL_TouchFingerEvent& t) {
        return Vec2{t.x * static_cast<float>(windowWidth), t.y * static_cast<float>(windowHeight)};
    };
    if (pads_.Feed(e)) return true;
    if (IsKeyboardOrMouseUse(e)) Gamepad::KeyboardOrMouseUsed();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            if (auto key = SdlKeyMap::FromSdl(e.key.keysym.sym)) {
                e.type == SDL_KEYDOWN ? Input::PressKey(*key) : Input::ReleaseKey(*key);
            }
            return true;
        }
        case SDL_TEXTINPUT: Input::TypeText(e.text.text); return true;
        case SDL_MOUSEMOTION:
            Input::MoveMouse({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MouseButton(e.button.button);
            if (button < 0) return true;
            // The pointer moves first, so that the press or release lands where the event happened
            // even with no motion event before it.
            Input::MoveMouse({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            e.type == SDL_MOUSEBUTTONDOWN ? Input::PressMouse(button) : Input::ReleaseMouse(button);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // SDL reports flipped scrolling with the sign reversed; a flipped 1.0 becomes -1.0
            // here.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::Scroll(e.wheel.preciseY * flip);
            return true;
        }
        case SDL_FINGERDOWN: Input::TouchDown(FingerId(e.tfinger.fingerId, true), touchPoint(e.tfinger)); return true;
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id >= 0) Input::TouchMove(id, touchPoint(e.tfinger));
            return true;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id >= 0) Input::TouchUp(id, touchPoint(e.tfinger));
            // Comes after TouchUp, which still needs the number; erasing an unknown finger does
            // nothing.
            ReleaseFinger(e.tfinger.fingerId);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
