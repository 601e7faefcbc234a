#include "engine/platform/NativeWindow.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::uint64_t& Attached() {
    static std::uint64_t window = 0;
    return window;
}

// Never freed: a window closed while the program exits still finds them.
std::vector<std::function<void()>>& DetachListeners() {
    static auto* listeners = new std::vector<std::function<void()>>();
    return *listeners;
}

}  // namespace

std::uint64_t NativeWindow::x11Window() { return Attached(); }

void NativeWindow::WhenDetached(std::function<void()> fn) { DetachListeners().push_back(std::move(fn)); }

void NativeWindow::Attach(SDL_Window* window) {
    if (Attached())
        for (const auto& listener : DetachListeners()) listener();
    Attached() = 0;
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Attached() = static_cast<std::uint64_t>(info.info.x11.window);
    // Under XWayland GTK would pick Wayland, where its window could not be laid into ours.
    setenv("GDK_BACKEND", "x11", 1);
}

}  // namespace engine
