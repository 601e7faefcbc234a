/*
 * Maps an SDL key code to a Key by arithmetic where the codes run in sequence and by a table
 * search for the rest, giving none when neither matches.
 */
#include "engine/platform/detail/SdlKeyMap.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

// The size must equal the number of entries: a spare slot would be zeros and match SDLK_UNKNOWN.
constexpr std::array<std::pair<SDL_Keycode, Key>, 22> kNamed{{
    {SDLK_ESCAPE, Key::Escape},     {SDLK_SPACE, Key::Space},       {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},   {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},           {SDLK_LEFT, Key::Left},         {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},             {SDLK_DOWN, Key::Down},         {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftCtrl},    {SDLK_RCTRL, Key::RightCtrl},
    {SDLK_LALT, Key::LeftAlt},      {SDLK_RALT, Key::RightAlt},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},           {SDLK_PAGEUP, Key::PageUp},     {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_KP_0, Key::Num0},
}};

// Right only while Key lists each run (A to Z, Num0 to Num9, F1 to F12) in order without gaps.
Key Offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

}  // namespace

std::optional<Key> SdlKeyMap::FromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return Offset(Key::Num0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return Offset(Key::F1, code - SDLK_F1);
    // Keypad 0 comes after keypad 9 in SDL's codes, so it sits in kNamed instead.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return Offset(Key::Num1, code - SDLK_KP_1);
    for (auto [sdl, key] : kNamed)
        if (sdl == code) return key;
    return std::nullopt;
}

}  // namespace engine
