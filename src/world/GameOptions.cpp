/*
 * Reads, changes and stores the window and the interface scale. A change is written to the
 * preferences and applied in the same call, so the two stay together. Window changes start from
 * StoredWindow or CurrentWindow and end in SetWindow, while ApplyStored brings back the interface
 * scale alone.
 */
#include "world/GameOptions.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Canvas.hpp"

using engine::Prefs;
using engine::ui::Canvas;

namespace {

constexpr int kSmallestSide = 320;
constexpr int kLargestSide = 16384;

bool Usable(int side) { return side >= kSmallestSide && side <= kLargestSide; }

}  // namespace

WindowChoice GameOptions::StoredWindow() {
    WindowChoice choice;
    const int width = Prefs::GetInt(kWindowWidthKey, choice.width);
    const int height = Prefs::GetInt(kWindowHeightKey, choice.height);
    // Width and height are taken as a pair or not at all: a stored 1600 by 0 leaves both defaults,
    // not 1600 with a default height.
    if (Usable(width) && Usable(height)) choice.width = width, choice.height = height;
    choice.fullScreen = Prefs::GetInt(kFullScreenKey, 0) == 1;
    return choice;
}

WindowChoice GameOptions::CurrentWindow() {
    return {engine::Screen::width(), engine::Screen::height(), engine::Screen::fullScreen()};
}

// The size is stored in full screen too, as the windowed size to go back to.
void GameOptions::SetWindow(WindowChoice choice) {
    Prefs::SetInt(kWindowWidthKey, choice.width);
    Prefs::SetInt(kWindowHeightKey, choice.height);
    Prefs::SetInt(kFullScreenKey, choice.fullScreen ? 1 : 0);
    engine::Screen::RequestWindow(choice.width, choice.height, choice.fullScreen);
}

void GameOptions::StepWindowSize(int steps) {
    // From the listed size nearest the window's width (a window manager may
    // have changed it); in full screen, from the windowed size kept.
    WindowChoice choice = engine::Screen::fullScreen() ? StoredWindow() : CurrentWindow();
    // The mode comes from the screen, not the preferences, so a step in size does not switch it.
    choice.fullScreen = engine::Screen::fullScreen();
    // Only widths are compared, and on a tie the size listed first wins.
    const auto nearest = std::min_element(kWindowSizes.begin(), kWindowSizes.end(), [&](const auto& a, const auto& b) {
        return std::abs(a[0] - choice.width) < std::abs(b[0] - choice.width);
    });
    const int count = static_cast<int>(kWindowSizes.size());
    // Steps past either end stop there: with five sizes, index 3 plus 4 gives 7, held to 4.
    const int at = std::clamp(static_cast<int>(nearest - kWindowSizes.begin()) + steps, 0, count - 1);
    choice.width = kWindowSizes[static_cast<std::size_t>(at)][0];
    choice.height = kWindowSizes[static_cast<std::size_t>(at)][1];
    SetWindow(choice);
}

void GameOptions::ToggleFullScreen() {
    // Starts from the stored size in both directions, since in full screen the current size need
    // not be the windowed one.
    WindowChoice choice = StoredWindow();
    choice.fullScreen = !engine::Screen::fullScreen();
    SetWindow(choice);
}

float GameOptions::StoredInterfaceScale() {
    const float scale = Prefs::GetFloat(kInterfaceScaleKey, 1);
    // A scale out of range falls back to 1, not to the nearest limit.
    const bool usable = std::isfinite(scale) && scale >= Canvas::kInterfaceScaleMin && scale <= Canvas::kInterfaceScaleMax;
    return usable ? scale : 1;
}

void GameOptions::StepInterfaceScale(int steps) {
    // Rounding to a whole level first keeps the scale on the grid: with a step of 0.1, a scale of
    // 1.04 is level 10, and one step up gives 1.1.
    const float level = std::round(Canvas::interfaceScale() / kInterfaceScaleStep) + static_cast<float>(steps);
    const float scale = std::clamp(level * kInterfaceScaleStep, Canvas::kInterfaceScaleMin, Canvas::kInterfaceScaleMax);
    Prefs::SetFloat(kInterfaceScaleKey, scale);
    Canvas::SetInterfaceScale(scale);
}

void GameOptions::ApplyStored() { Canvas::SetInterfaceScale(StoredInterfaceScale()); }
