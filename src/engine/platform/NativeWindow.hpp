#pragma once
// The game window as the windowing system knows it, for what has to live
// inside it: the checkout's page view is a window of the toolkit's own,
// laid into this one. The back end attaches its window when it opens it.
#include <cstdint>
#include <functional>

struct SDL_Window;

namespace engine {

class NativeWindow {
public:
    // The game window's X11 id; 0 without one (no window yet, or a session
    // that is not X11 nor XWayland, where nothing can be embedded).
    static std::uint64_t x11Window();
    // On X11 the toolkit of an embedded view is told to speak X11 too
    // (GDK_BACKEND), before it starts. Null detaches.
    static void Attach(SDL_Window* window);
    // A window laid into the game window shows (true) or hides (false).
    static void ChildShown(bool shown);
    // A click on the game's own part of the window, while a window laid into
    // it shows, gives the keyboard back to the game: no window manager moves
    // the focus between a window and its child.
    static void TakeKeyboard();
    // fn runs whenever the game window goes (before it is destroyed), so that
    // what lies inside it can leave first.
    static void WhenDetached(std::function<void()> fn);
};

}  // namespace engine
