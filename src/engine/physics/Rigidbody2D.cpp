/*
 * Keeps requested moves as pending values instead of touching the transform, and joins or leaves
 * the physics world as the component is enabled or disabled.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/core/Application.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

void Rigidbody2D::MovePosition(Vec2 position) { pendingPosition_ = position; }

void Rigidbody2D::MoveRotation(float degrees) { pendingRotation_ = degrees; }

Vec2 Rigidbody2D::position() const { return transform().position(); }

float Rigidbody2D::rotation() const { return transform().rotation(); }

void Rigidbody2D::OnReuse() {
    velocity = {};
    angularVelocity = 0;
    pendingPosition_.reset();
    pendingRotation_.reset();
}

void Rigidbody2D::OnEnable() { Application::Current().GetSystem<PhysicsWorld>().Add(*this); }

// FindSystem can come back null, and then there is no world to leave.
void Rigidbody2D::OnDisable() {
    if (auto* world = Application::Current().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
