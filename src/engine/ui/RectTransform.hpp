#pragma once
// The rectangle of a UI element, placed against its parent's rectangle; the
// top of a tree is the object carrying the Canvas, whose rectangle covers the
// whole screen.
//
// Canvas units: on a screen canvas the canvas is the window measured in
// reference units (1280×720 reference at scale min(w/1280, h/720)), with the
// origin at its lower-left corner and y pointing up, as anchors and
// anchoredPosition are written. ScreenRect() converts to window pixels, origin
// top-left, y down (the space of engine::Input). On a world-space canvas the
// same rectangles are in world units.
//
// The object's Transform supplies the local scale (about the pivot, children
// included; tweens use it) and a local rotation that is drawn about the pivot
// but ignored by layout and hit tests. The Transform's position is not used.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/RaycastHold.hpp"

namespace engine::ui {

class Canvas;

// How an element's own space (origin at its pivot, before scale) maps into
// its canvas: canvasPoint = origin + scale ⊙ localPoint.
struct Placement {
    Canvas* canvas = nullptr;
    Vec2 origin;
    Vec2 scale{1, 1};
    Rect local;  // the element's rectangle in its own space

    Vec2 ToCanvas(Vec2 local) const;
    Vec2 ToLocal(Vec2 canvasPoint) const;
    Rect canvasRect() const;
};

// The overlap of two rectangles (empty when they do not meet).
Rect Intersect(Rect a, Rect b);

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle, (0,0) lower-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // fraction of this rectangle
    Vec2 anchoredPosition{};     // pivot relative to the anchor reference point
    Vec2 sizeDelta{100, 100};    // size minus the span of the anchors

    // Edges relative to their anchors: lower-left and upper-right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);
    // Anchors on the parent's corners, edges inset by the given amounts
    // (positive insets shrink the rectangle).
    void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});

    Vec2 localScale() const;
    void SetLocalScale(Vec2 scale);

    // The rectangle in its own space: relative to the pivot, before scale.
    Rect rect() const;
    // Resolved rectangle in canvas units (world units on a world canvas);
    // empty when the element is not under a canvas.
    Rect CanvasRect() const;
    // Window pixels, origin top-left, y down; empty unless under a screen canvas.
    Rect ScreenRect() const;
    // The root canvas of this tree, nullptr when there is none.
    Canvas* canvas() const;
    std::optional<Placement> placement() const;

    // Window pixels to this element's own space; nullopt unless under a screen canvas.
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;

    // The placement of an object inside a UI tree: a root canvas, or an object
    // with a RectTransform whose parent has a placement.
    static std::optional<Placement> PlacementOf(const GameObject& object);
    // A child's placement from its parent's.
    Placement PlaceIn(const Placement& parent) const;

private:
    friend class RaycastList;
    RaycastHold hold_{*this};
};

}  // namespace engine::ui
