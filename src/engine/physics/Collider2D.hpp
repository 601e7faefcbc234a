#pragma once
// The shape of an object for contacts, overlap queries and pointer hits.
// A collider belongs to its own object: its shapes join the Rigidbody2D on
// the same object, or the static body that all objects without one share. The object's
// position, rotation and scale place the shape. An enabled collider on an
// active object is in the world; a disabled or inactive one drops out of
// the world, of the queries and of its contacts (the other side hears an end).
//
// Fields may be set at any time: a collider enabled in this frame takes its
// shape at the next physics step or query, and later changes are picked up
// at the next step. The fields that shape the collider tell the world when
// they are set, so that a step looks only at colliders that changed.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
namespace physics_detail {
class BodyRegistry;
}

// One convex piece of a collider in its object's frame, scale applied.
struct ColliderShape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    Vec2 centre;               // circles
    float radius = 0;          // circles
    std::vector<Vec2> points;  // polygons: convex, counter-clockwise, at most 8
};

class Collider2D;

// A field of a collider, read like a plain value; setting it to a new value
// marks the collider for the world's next step.
template <class T>
class ColliderField {
public:
    ColliderField(Collider2D& owner, T value) : owner_(owner), value_(std::move(value)) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
    ColliderField& operator=(T value);

    operator const T&() const { return value_; }
    const T& value() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    Collider2D& owner_;
    T value_;
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // A trigger (sensor) reports contacts but neither pushes nor is pushed.
    ColliderField<bool> isTrigger{*this, false};
    // Only colliders that take pointer hits are tested by the pointer
    // events (tiles), so a building or unit standing on a tile never hides it.
    bool takesPointerHits = false;
    // Where the shape sits in the object's frame.
    ColliderField<Vec2> offset{*this, {}};
    // Contact filter: two colliders touch when each one's category is in the
    // other's mask. Queries ignore it.
    ColliderField<std::uint16_t> categoryBits{*this, 0x0001};
    ColliderField<std::uint16_t> maskBits{*this, 0xFFFF};

    // The Rigidbody2D on this collider's object, if it is enabled.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the shape (exact test).
    bool OverlapPoint(Vec2 worldPoint) const;
    // Whether this collider is in the world now.
    bool registered() const { return world_ != nullptr; }

    // The convex pieces of the shape, scaled by the object's scale.
    virtual std::vector<ColliderShape> BuildShapes(Vec2 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    // A reused collider orders its contacts and hits as a new one would.
    void OnReuse() override;

    // Creation order: later colliders lie on top for pointer hits.
    std::uint64_t serial() const { return serial_; }

protected:
    template <class T>
    friend class ColliderField;
    // A field changed: the world looks at this collider at its next step.
    void MarkChanged();
    // An outline as the convex pieces Box2D takes.
    static std::vector<ColliderShape> PolygonShapes(std::vector<Vec2> outline);
    // The shape fields as last built, to see later changes.
    virtual bool ShapeChangedSinceBuild() const = 0;
    virtual void RememberBuiltShape() = 0;

private:
    friend class PhysicsWorld;
    friend class physics_detail::BodyRegistry;
    std::uint64_t serial_;
    PhysicsWorld* world_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    bool built_ = false;
    bool changed_ = false;  // a field was set since the world last looked
    bool builtTrigger_ = false;
    Vec2 builtOffset_;
    std::uint16_t builtCategory_ = 0;
    std::uint16_t builtMask_ = 0;
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(T value) {
    if (value == value_) return *this;
    value_ = std::move(value);
    owner_.MarkChanged();
    return *this;
}

}  // namespace engine
