#pragma once
// A canvas's render mode, read and written like a plain field. The raycast
// lists would otherwise read the mode of every canvas (each health bar has
// one) on every pointer test, to see a world canvas turned into a screen
// one; a change tells them instead when one of them watches the canvas.
#include <cstdint>

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class CanvasMode {
public:
    CanvasMode(RenderMode mode) : mode_(mode) {}
    CanvasMode(const CanvasMode&) = delete;
    CanvasMode& operator=(const CanvasMode&) = delete;
    CanvasMode& operator=(RenderMode mode);

    operator RenderMode() const { return mode_; }

private:
    friend class RaycastList;

    RenderMode mode_;
    // The generation of the list that last watched the canvas, as with
    // RaycastHold.
    mutable std::uint64_t watchedAt_ = 0;
};

}  // namespace engine::ui
