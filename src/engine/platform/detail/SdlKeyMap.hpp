#pragma once
// SDL key codes to the engine's keys. Keys the game never reads map to none.
#include <SDL_keycode.h>

#include <optional>

#include "engine/input/Input.hpp"

namespace engine {

class SdlKeyMap {
public:
    static std::optional<Key> FromSdl(SDL_Keycode code);
};

}  // namespace engine
