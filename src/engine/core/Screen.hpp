#pragma once
// The size of the window in pixels. Headless runs keep the default 1280×720;
// the front end updates it when the window changes.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
};

}  // namespace engine
