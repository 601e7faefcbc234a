/*
 * Builds the physics shapes from the polygon's points: offset is added before scaling, so it grows
 * with the object too.
 */
#include "engine/physics/PolygonCollider2D.hpp"

namespace engine {

std::vector<ColliderShape> PolygonCollider2D::BuildShapes(Vec2 scale) const {
    std::vector<Vec2> outline;
    const Vec2 o = offset;
    outline.reserve(points->size());
    for (Vec2 p : points.value()) outline.push_back({(o.x + p.x) * scale.x, (o.y + p.y) * scale.y});
    return PolygonShapes(std::move(outline));
}

}  // namespace engine
