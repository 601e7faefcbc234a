#pragma once
// A simulated body. Colliders on the same object become its shapes; a
// collider on an object without a Rigidbody2D is a static body of its own.
// The world has no gravity. The fields are read before every physics step
// and velocity / angularVelocity are written back after it, so game code
// can set them at any time.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
namespace physics_detail {
class BodyRegistry;
}

enum class RigidbodyType2D {
    Dynamic,    // moved by velocity and pushed by contacts
    Kinematic,  // moved by velocity or MovePosition only, pushes dynamic bodies
    Static,     // does not move by itself
};

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vec2 velocity;               // world units per second
    float angularVelocity = 0;   // degrees per second, counter-clockwise
    float mass = 1;              // dynamic bodies; the shapes share it evenly by area
    float linearDrag = 0;        // velocity damping per second
    float angularDrag = 0.05f;
    bool fixedRotation = false;  // neither contacts nor angularVelocity turn it (MoveRotation and the transform do)

    // Moves the body to position during the next physics step, sweeping
    // through what lies in between (a kinematic body pushes what it meets).
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    // The body's place after the last step (the transform's, once moved by game code).
    Vec2 position() const;
    float rotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnReuse() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::BodyRegistry;
    std::optional<Vec2> pendingPosition_;
    std::optional<float> pendingRotation_;
};

}  // namespace engine
