/*
 * Turns size and offset into four scaled corners, counter-clockwise before scaling; a mirroring
 * scale flips that order, and ConvexPieces turns it back.
 */
#include "engine/physics/BoxCollider2D.hpp"

namespace engine {

std::vector<ColliderShape> BoxCollider2D::BuildShapes(Vec2 scale) const {
    const Vec2 h = size.value() / 2;
    const Vec2 o = offset;
    std::vector<Vec2> corners;
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        corners.push_back({(o.x + c.x) * scale.x, (o.y + c.y) * scale.y});
    return PolygonShapes(std::move(corners));
}

}  // namespace engine
