#pragma once
// SDL input events into engine::Input. On the desktop the mouse stays the
// mouse: it is not mirrored as a touch, because the UI event system and the
// game read the mouse there. A real touch screen feeds touches, and SDL also
// moves the mouse for the first finger, so the UI answers to it as well.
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
