#pragma once
// The options screen's settings beside the keys (KeyBindings) and the sound
// (kept by the audio system): the window and the interface size, kept in the
// preference store and applied at once. Stored values are checked: a size
// outside what a window can be, or a scale outside 75–200 %, is not used.
#include <array>

struct WindowChoice {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool operator==(const WindowChoice&) const = default;
};

class GameOptions {
public:
    static constexpr const char* kWindowWidthKey = "WINDOW_WIDTH";
    static constexpr const char* kWindowHeightKey = "WINDOW_HEIGHT";
    static constexpr const char* kFullScreenKey = "FULLSCREEN";
    static constexpr const char* kInterfaceScaleKey = "UI_SCALE";
    static constexpr float kInterfaceScaleStep = 0.25f;
    // The sizes the options screen steps through.
    static constexpr std::array<std::array<int, 2>, 5> kWindowSizes{{{800, 600}, {1024, 768}, {1280, 720}, {1600, 900},
                                                                     {1920, 1080}}};

    static WindowChoice StoredWindow();
    // The window as it is now (which the command line may have chosen).
    static WindowChoice CurrentWindow();
    static void SetWindow(WindowChoice choice);
    // The next or previous size of kWindowSizes from the window's own.
    static void StepWindowSize(int steps);
    static void ToggleFullScreen();

    static float StoredInterfaceScale();
    static void StepInterfaceScale(int steps);
    // Applies the stored interface scale (at start).
    static void ApplyStored();
};
