#pragma once
// Queries against the current application's physics world. They see every
// enabled collider on an active object (triggers included) where the last
// physics step left it; colliders enabled since then are placed first.
// Results come in creation order and are valid for the current frame: keep
// Ref<Collider2D> to hold one longer.
#include <optional>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

class Physics2D {
public:
    // Every collider whose shape touches the circle (exact shape test; a
    // shape exactly tangent to the circle counts).
    static std::vector<Collider2D*> OverlapCircle(Vec2 centre, float radius);
    // Every collider whose shape contains the point.
    static std::vector<Collider2D*> OverlapPoint(Vec2 point);
    // The nearest collider hit by the ray within distance (direction need
    // not be normalised); a ray starting inside a shape does not hit it.
    static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance);
};

}  // namespace engine
