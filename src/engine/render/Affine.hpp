#pragma once
// A 2D affine map (linear part and translation): an object's transform
// composed with the camera's world-to-screen mapping, so that every point of
// a sprite costs two multiply-adds instead of a walk up its parents.
#include "engine/math/Math.hpp"

namespace engine {

class Transform;

struct Affine {
    Vec2 ex{1, 0};  // image of the unit x vector
    Vec2 ey{0, 1};  // image of the unit y vector
    Vec2 origin{};

    Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    // This map after `inner`: Apply(inner.Apply(p)).
    Affine Then(const Affine& inner) const {
        return {ex * inner.ex.x + ey * inner.ex.y, ex * inner.ey.x + ey * inner.ey.y, Apply(inner.origin)};
    }
    // Local coordinates of the object to world coordinates.
    static Affine Of(const Transform& transform);
    // The scale this map applies to lengths, on average over both axes.
    float MeanScale() const { return (ex.Length() + ey.Length()) / 2; }
    float AngleDegrees() const { return mathf::Angle(ex); }
};

// World coordinates to window pixels (origin top-left, y down) for a camera
// centred on `centre` showing 2 × orthographicSize world units vertically.
struct WorldView {
    Vec2 centre{};
    float pixelsPerUnit = 72;
    Vec2 screenHalf{640, 360};

    Vec2 ToScreen(Vec2 world) const {
        return {screenHalf.x + (world.x - centre.x) * pixelsPerUnit, screenHalf.y - (world.y - centre.y) * pixelsPerUnit};
    }
    Affine AsAffine() const {
        return {{pixelsPerUnit, 0}, {0, -pixelsPerUnit}, ToScreen({0, 0})};
    }
    static WorldView Of(Vec2 centre, float orthographicSize, int screenWidth, int screenHeight);
};

}  // namespace engine
