#pragma once
// One pointer (the mouse or a finger) as the UI event handlers see it.
#include "engine/math/Math.hpp"

namespace engine::ui {

struct PointerEventData {
    static constexpr int kMouse = -1;  // touches use their finger id

    int pointerId = kMouse;
    Vec2 position;       // window pixels, origin top-left, y down
    Vec2 delta;          // movement since the previous frame
    Vec2 pressPosition;  // where the press began
    float scrollDelta = 0;  // wheel steps, positive when turned up
    bool dragging = false;
    // Still a click candidate: no drag of another control took the press.
    bool eligibleForClick = false;
};

}  // namespace engine::ui
