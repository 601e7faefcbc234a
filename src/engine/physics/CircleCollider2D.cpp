/*
 * Builds one scaled circle, or no shape when the scaled radius is not above zero; radius 0.5 under
 * scale (2, -3) gives 1.5.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<ColliderShape> CircleCollider2D::BuildShapes(Vec2 scale) const {
    float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!(r > 0)) return {};
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.centre = {offset->x * scale.x, offset->y * scale.y};
    shape.radius = r;
    return {shape};
}

}  // namespace engine
