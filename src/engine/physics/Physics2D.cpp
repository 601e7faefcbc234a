/*
 * Passes each query to the current application's PhysicsWorld, looked up anew on every call, so no
 * state is kept here; the world itself turns away non-finite points, negative radii and zero
 * directions with empty results.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/Application.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {
PhysicsWorld& World() { return Application::Current().GetSystem<PhysicsWorld>(); }
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 centre, float radius) { return World().OverlapCircle(centre, radius); }

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 point) { return World().OverlapPoint(point); }

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    return World().Raycast(origin, direction, distance);
}

}  // namespace engine
