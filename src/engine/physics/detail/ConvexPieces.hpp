#pragma once
// Box2D takes convex polygons of at most 8 points; a collider outline may be
// concave or longer. This cuts a simple outline into pieces Box2D accepts.
#include <vector>

#include "engine/math/Math.hpp"

namespace engine::physics_detail {

// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(const std::vector<Vec2>& outline);

// The outline as counter-clockwise convex pieces of 3 to 8 points: itself
// when it already is one, else triangles (ear clipping). Points closer than
// Box2D's welding distance are merged; slivers without area are dropped, so
// a degenerate outline gives no piece at all.
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> outline);

}  // namespace engine::physics_detail
