#include "engine/physics/PolygonCollider2D.hpp"

namespace engine {

std::vector<ColliderShape> PolygonCollider2D::BuildShapes(Vec2 scale) const {
    std::vector<Vec2> outline;
    outline.reserve(points.size());
    for (Vec2 p : points) outline.push_back({(offset.x + p.x) * scale.x, (offset.y + p.y) * scale.y});
    return PolygonShapes(std::move(outline));
}

}  // namespace engine
