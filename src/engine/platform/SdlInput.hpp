#pragma once
// SDL input events into engine::Input. The mouse stays the mouse and a
// finger stays a touch: the UI event system reads both kinds of pointer, so
// mirroring one as the other would press every button twice. The backend
// therefore turns off SDL's own touch-to-mouse and mouse-to-touch events.
#include <map>

#include <SDL.h>

namespace engine {

class SdlInput {
public:
    // Feeds one event; false when it is not an input event.
    bool Feed(const SDL_Event& event, int windowWidth, int windowHeight);
    // The window lost focus: the system takes the touches away.
    void CancelTouches();

private:
    int FingerId(SDL_FingerID finger, bool began);
    void ReleaseFinger(SDL_FingerID finger);

    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
