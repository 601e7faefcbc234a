/*
 * Keeps the window's size and full-screen flag in one state object created at first use.
 * RequestWindow() hands a change to the installed handler, or stores it directly when there is
 * none.
 */
#include "engine/core/Screen.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    Screen::WindowHandler windowHandler;
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
void Screen::SetSize(int width, int height) {
    // A size of 0 or less becomes 1, so dividing by either side stays defined.
    state().width = std::max(1, width);
    state().height = std::max(1, height);
}
bool Screen::fullScreen() { return state().fullScreen; }
void Screen::SetFullScreen(bool fullScreen) { state().fullScreen = fullScreen; }

void Screen::RequestWindow(int width, int height, bool fullScreen) {
    if (state().windowHandler) {
        // Nothing is stored here: the getters keep their old values until the setters are called.
        state().windowHandler(width, height, fullScreen);
        return;
    }
    SetSize(width, height);
    SetFullScreen(fullScreen);
}

void Screen::SetWindowHandler(WindowHandler handler) { state().windowHandler = std::move(handler); }

}  // namespace engine
