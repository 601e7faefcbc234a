#pragma once
// A simple polygon (convex or not, either winding) in the object's frame,
// moved by offset. Concave outlines and outlines of more than 8 points are
// cut into triangles. Fewer than three points or no area: no shape, with a
// warning.
#include "engine/physics/Collider2D.hpp"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points_, Vec2 offset_ = {}) : points{*this, std::move(points_)} {
        offset = offset_;
    }

    ColliderField<std::vector<Vec2>> points{*this, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

    std::vector<ColliderShape> BuildShapes(Vec2 scale) const override;

protected:
    bool ShapeChangedSinceBuild() const override { return points.value() != builtPoints_; }
    void RememberBuiltShape() override { builtPoints_ = points; }

private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace engine
