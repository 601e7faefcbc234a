#include "engine/platform/NativeWindow.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct State {
    SDL_Window* window = nullptr;
    std::uint64_t x11Window = 0;
    int childrenShown = 0;
};

State& Attached() {
    static State state;
    return state;
}

// Never freed: a window closed while the program exits still finds them.
std::vector<std::function<void()>>& DetachListeners() {
    static auto* listeners = new std::vector<std::function<void()>>();
    return *listeners;
}

}  // namespace

std::uint64_t NativeWindow::x11Window() { return Attached().x11Window; }

void NativeWindow::ChildShown(bool shown) {
    int& count = Attached().childrenShown;
    count = std::max(0, count + (shown ? 1 : -1));
}

void NativeWindow::TakeKeyboard() {
    const State& game = Attached();
    if (game.window && game.childrenShown > 0) SDL_SetWindowInputFocus(game.window);
}

void NativeWindow::WhenDetached(std::function<void()> fn) { DetachListeners().push_back(std::move(fn)); }

void NativeWindow::Attach(SDL_Window* window) {
    if (Attached().x11Window)
        for (const auto& listener : DetachListeners()) listener();
    Attached() = {};
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Attached().window = window;
    Attached().x11Window = static_cast<std::uint64_t>(info.info.x11.window);
    // Under XWayland GTK would pick Wayland, where its window could not be laid into ours.
    setenv("GDK_BACKEND", "x11", 1);
}

}  // namespace engine
