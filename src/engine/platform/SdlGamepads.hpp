#pragma once
// SDL's game-controller events into engine::Gamepad. Pads are opened when SDL
// reports them (those plugged in at start-up included) and closed when they
// are pulled out, so a pad can come and go while the game runs. The owner
// starts SDL's controller subsystem for its own lifetime.
#include <map>

#include <SDL.h>

namespace engine {

class SdlGamepads {
public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Feeds one event; false when it is not a controller event.
    bool Feed(const SDL_Event& event);

private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace engine
