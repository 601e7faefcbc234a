/*
 * Works out where a UI element lies on its canvas from its anchors, pivot, offsets and scale. A
 * query climbs the parents to the root canvas, then PlaceIn builds each level's Placement from the
 * one above on the way back down. Nothing is cached, so a query costs more the deeper the element
 * sits, and field changes show at once.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// A zero scale gives 0, the pivot's own coordinate, instead of infinity or NaN.
float SafeDiv(float a, float b) { return b != 0 ? a / b : 0; }
}  // namespace

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't overlap give zero width or height, never a negative size.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec2 Placement::ToCanvas(Vec2 p) const { return origin + Mul(scale, p); }

Vec2 Placement::ToLocal(Vec2 c) const {
    Vec2 d = c - origin;
    return {SafeDiv(d.x, scale.x), SafeDiv(d.y, scale.y)};
}

Rect Placement::canvasRect() const {
    Vec2 a = ToCanvas({local.x, local.y});
    // A negative scale swaps the corners, so they are sorted below to keep the size positive.
    Vec2 b = ToCanvas({local.x + local.w, local.y + local.h});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition + Mul(sizeDelta, Vec2{1, 1} - pivot); }

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    // Needs the new sizeDelta. With pivot 0.5, offsets 10 and -10 give sizeDelta -20 and
    // anchoredPosition 10 - 10 = 0.
    anchoredPosition = min + Mul(sizeDelta, pivot);
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets(insetMin, -insetMax);
}

Vec2 RectTransform::localScale() const { return transform().localScale(); }

void RectTransform::SetLocalScale(Vec2 scale) { transform().SetLocalScale(scale); }

Rect RectTransform::rect() const {
    if (auto p = placement()) return p->local;
    // Without a placement there is no parent size for the anchors to stretch over, so sizeDelta
    // alone is the size.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::CanvasRect() const {
    auto p = placement();
    return p ? p->canvasRect() : Rect{};
}

Rect RectTransform::ScreenRect() const {
    auto p = placement();
    if (!p || !p->canvas->isScreenSpace()) return {};
    return p->canvas->CanvasToScreenRect(p->canvasRect());
}

Canvas* RectTransform::canvas() const {
    auto p = placement();
    return p ? p->canvas : nullptr;
}

std::optional<Placement> RectTransform::placement() const { return PlacementOf(gameObject()); }

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screen) const {
    auto p = placement();
    if (!p || !p->canvas->isScreenSpace()) return std::nullopt;
    return p->ToLocal(p->canvas->ScreenToCanvasPoint(screen));
}

std::optional<Placement> RectTransform::PlacementOf(const GameObject& object) {
    if (auto* c = object.GetComponent<Canvas>(); c && c->isRootCanvas()) return c->RootPlacement();
    const auto* rt = object.GetComponent<RectTransform>();
    const Transform* parent = object.transform().parent();
    // One ancestor without a RectTransform breaks the chain, leaving everything below it unplaced.
    if (!rt || !parent) return std::nullopt;
    auto parentPlacement = PlacementOf(parent->gameObject());
    if (!parentPlacement) return std::nullopt;
    return rt->PlaceIn(*parentPlacement);
}

Placement RectTransform::PlaceIn(const Placement& parent) const {
    Vec2 parentMin{parent.local.x, parent.local.y};
    Vec2 parentSize{parent.local.w, parent.local.h};
    Vec2 rectMin = parentMin + Mul(parentSize, anchorMin) + offsetMin();
    Vec2 rectMax = parentMin + Mul(parentSize, anchorMax) + offsetMax();
    Vec2 size = rectMax - rectMin;
    // Local coordinates have their origin at the pivot, so scaling leaves that point fixed. A
    // parent spanning -50 to 50, stretched anchors and offsets 10 and -10 give -40 to 40: size 80,
    // pivot 0.5 at 0.
    Vec2 pivotInParent = rectMin + Mul(size, pivot);

    Placement p;
    p.canvas = parent.canvas;
    p.origin = parent.ToCanvas(pivotInParent);
    p.scale = Mul(parent.scale, localScale());
    p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

}  // namespace engine::ui
