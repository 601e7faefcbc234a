#pragma once
// The size of the window in pixels. Headless runs keep the default 1280×720;
// the front end updates it when the window changes.
#include <functional>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);

    // Asks for another window size or full screen, at once. The front end
    // resizes its window (and reports the size it got through SetSize);
    // without one, as in headless runs, the size is taken as asked.
    static void RequestWindow(int width, int height, bool fullScreen);
    using WindowHandler = std::function<void(int width, int height, bool fullScreen)>;
    // The front end's window changer; an empty function removes it.
    static void SetWindowHandler(WindowHandler handler);
};

}  // namespace engine
