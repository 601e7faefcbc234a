/*
 * Keeps a content rectangle overlapping its view and reports where it stands. Dragging, the wheel
 * and the setter all move the content through MoveContent and then Clamp, which pulls stray edges
 * back and lets Notify raise the signal. Both rectangles are compared in canvas units, while the
 * stored anchoredPosition is in the parent's units, so MoveContent converts between them.
 */
#include "engine/ui/ScrollRect.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {

namespace {

constexpr float kSlack = 0.001f;

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.w : r.h; }

// Content smaller than the view counts as view-sized, placed by its pivot.
void GrowTo(Rect& content, const Rect& view, Vec2 pivot) {
    if (float dx = view.w - content.w; dx > 0) {
        // The pivot point stays put while the rectangle grows: with a view 100 wide, content 60
        // wide and pivot 0.5, dx is 40, x moves 20 left and the width becomes 100.
        content.x -= dx * pivot.x;
        content.w += dx;
    }
    if (float dy = view.h - content.h; dy > 0) {
        content.y -= dy * pivot.y;
        content.h += dy;
    }
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& out) const {
    RectTransform* view = viewRect();
    RectTransform* inner = content.get();
    // Without a canvas CanvasRect() is empty, so callers are told to do nothing rather than work
    // with zero rectangles.
    if (!view || !inner || !view->canvas() || !inner->canvas()) return false;
    out.view = view->CanvasRect();
    out.content = inner->CanvasRect();
    GrowTo(out.content, out.view, inner->pivot);
    return true;
}

float ScrollRect::Normalized(int axis) const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    float travel = Size(b.content, axis) - Size(b.view, axis);
    // The distance the content's lower edge lies before the view's: view 0..100 and content
    // -50..250 give travel 200, shift 50 and position 0.25.
    float shift = Min(b.view, axis) - Min(b.content, axis);
    // No room to travel, so dividing would blow up; the answer snaps to one end.
    if (travel <= kSlack) return shift > kSlack ? 1.0f : 0.0f;
    return shift / travel;
}

void ScrollRect::SetNormalized(int axis, float value) {
    Bounds b;
    if (!GetBounds(b)) return;
    float travel = Size(b.content, axis) - Size(b.view, axis);
    if (travel <= kSlack) return;
    // Normalized solved for the content's lower edge: value 0.25 with travel 200 puts it 50 before
    // the view's.
    float wantedMin = Min(b.view, axis) - mathf::Clamp01(value) * travel;
    Vec2 delta;
    Axis(delta, axis) = wantedMin - Min(b.content, axis);
    MoveContent(delta);
    Clamp();
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

void ScrollRect::MoveContent(Vec2 canvasDelta) {
    RectTransform* inner = content.get();
    const Transform* parent = inner ? inner->transform().parent() : nullptr;
    auto parentPlacement = parent ? RectTransform::PlacementOf(parent->gameObject()) : std::nullopt;
    if (!parentPlacement) return;
    // anchoredPosition is scaled by the parent's accumulated scale, so 10 canvas units under a
    // scale of 2 are a change of 5. An axis scaled to zero is left unmoved instead of dividing by
    // zero.
    Vec2 s = parentPlacement->scale;
    inner->anchoredPosition += Vec2{s.x != 0 ? canvasDelta.x / s.x : 0, s.y != 0 ? canvasDelta.y / s.y : 0};
}

void ScrollRect::Clamp() {
    Bounds b;
    if (!GetBounds(b)) return;
    Vec2 offset;
    const bool enabledAxis[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxis[axis]) continue;
        // Negative when the lower edge has come inside the view: content 10..210 in view 0..100
        // gives -10, the move that brings it back. maxOffset is the same for the upper edge,
        // positive when it falls short. As GetBounds made the content at least view-sized, both
        // cannot hold beyond rounding.
        float minOffset = Min(b.view, axis) - Min(b.content, axis);
        float maxOffset = (Min(b.view, axis) + Size(b.view, axis)) - (Min(b.content, axis) + Size(b.content, axis));
        if (minOffset < -kSlack)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > kSlack)
            Axis(offset, axis) = maxOffset;
    }
    if (offset != Vec2{}) MoveContent(offset);
    // Runs even without a correction, since the caller may already have moved the content or a
    // size may have changed.
    Notify();
}

void ScrollRect::Notify() {
    Vec2 now = normalizedPosition();
    if (std::fabs(now.x - lastNotified_.x) < 1e-5f && std::fabs(now.y - lastNotified_.y) < 1e-5f) return;
    // Stored before the signal, so a listener that scrolls again is compared with this value and
    // not the previous one.
    lastNotified_ = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::ScrollBy(Vec2 canvasDelta) {
    MoveContent({horizontal ? canvasDelta.x : 0, vertical ? canvasDelta.y : 0});
    Clamp();
}

void ScrollRect::LateUpdate() { Clamp(); }

void ScrollRect::OnUiBeginDrag(const PointerEventData& e) {
    RectTransform* inner = content.get();
    Canvas* canvas = inner ? inner->canvas() : nullptr;
    if (!canvas) return;
    dragging_ = true;
    // From the press, not from where the drag threshold was crossed, so the
    // list stays under the finger.
    dragStartPointer_ = canvas->ScreenToCanvasPoint(e.pressPosition);
    dragStartContent_ = inner->anchoredPosition;
}

void ScrollRect::OnUiDrag(const PointerEventData& e) {
    RectTransform* inner = content.get();
    Canvas* canvas = inner ? inner->canvas() : nullptr;
    if (!dragging_ || !canvas) return;
    Vec2 moved = canvas->ScreenToCanvasPoint(e.position) - dragStartPointer_;
    // Each drag event starts over from the pressed position and applies the whole movement, so
    // distance lost to clamping does not build up as an offset between pointer and content.
    inner->anchoredPosition = dragStartContent_;
    ScrollBy(moved);
}

void ScrollRect::OnUiEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnUiScroll(const PointerEventData& e) {
    float step = e.scrollDelta * scrollSensitivity;
    // Turning the wheel up brings the top (or, side-scrolling, the left) into view.
    ScrollBy(vertical ? Vec2{0, -step} : Vec2{step, 0});
}

}  // namespace engine::ui
