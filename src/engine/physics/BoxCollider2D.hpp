#pragma once
// An axis-aligned box (in the object's frame) of size centred on offset.
#include "engine/physics/Collider2D.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_, Vec2 offset_ = {}) : size{*this, size_} { offset = offset_; }

    ColliderField<Vec2> size{*this, {1, 1}};

    std::vector<ColliderShape> BuildShapes(Vec2 scale) const override;

protected:
    bool ShapeChangedSinceBuild() const override { return size.value() != builtSize_; }
    void RememberBuiltShape() override { builtSize_ = size; }

private:
    Vec2 builtSize_;
};

}  // namespace engine
