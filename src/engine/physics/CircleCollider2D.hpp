#pragma once
// A circle of radius around offset; a non-uniform scale uses its larger axis.
#include "engine/physics/Collider2D.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_, Vec2 offset_ = {}) : radius{*this, radius_} { offset = offset_; }

    ColliderField<float> radius{*this, 0.5f};

    std::vector<ColliderShape> BuildShapes(Vec2 scale) const override;

protected:
    bool ShapeChangedSinceBuild() const override { return radius.value() != builtRadius_; }
    void RememberBuiltShape() override { builtRadius_ = radius; }

private:
    float builtRadius_ = 0;
};

}  // namespace engine
