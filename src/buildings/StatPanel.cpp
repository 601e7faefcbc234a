/*
 * Converts a world point to canvas units, then picks a side for the box and clamps it inside the
 * window.
 */
#include "buildings/StatPanel.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

void StatPanel::PlaceBeside(engine::Vec2 world) {
    auto* canvas = GetComponent<engine::ui::Canvas>();
    engine::Camera* camera = engine::Camera::main();
    if (!panel || !canvas || !camera) return;
    const engine::Vec2 at = canvas->ScreenToCanvasPoint(camera->WorldToScreenPoint(world));
    const engine::Vec2 size = panel->sizeDelta;
    const engine::Vec2 room = canvas->size();
    float x = at.x + kGap;
    // On a canvas 800 wide, a 300 box for x 600 would end at 936, past 792, so it flips left to
    // 264.
    if (x + size.x > room.x - kMargin) x = at.x - kGap - size.x;
    // The inner max keeps clamp's upper bound from falling below its lower one when the box is
    // wider than the window.
    x = std::clamp(x, kMargin, std::max(kMargin, room.x - kMargin - size.x));
    const float y = std::clamp(at.y - size.y / 2, kMargin, std::max(kMargin, room.y - kMargin - size.y));
    panel->anchorMin = panel->anchorMax = {0, 0};
    panel->pivot = {0, 0};
    panel->anchoredPosition = {x, y};
}
