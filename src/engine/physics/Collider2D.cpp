/*
 * Joins a collider to the PhysicsWorld and tells that world of its changes. Enabling adds it,
 * disabling or destroying removes it while world_ is set, and a new value set through a
 * ColliderField arrives at MarkChanged. Point queries go through the world rather than testing the
 * shape here.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/Application.hpp"
#include "engine/physics/detail/ConvexPieces.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

namespace {
// Atomic, so colliders made on different threads still get different serials.
std::atomic<std::uint64_t> g_nextSerial{1};
}  // namespace

Collider2D::Collider2D() : serial_(g_nextSerial++) {}

Collider2D::~Collider2D() {
    if (world_) world_->Remove(*this);
}

void Collider2D::OnEnable() { Application::Current().GetSystem<PhysicsWorld>().Add(*this); }

void Collider2D::OnReuse() { serial_ = g_nextSerial++; }

void Collider2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

// May run before a world holds the collider, as when a derived constructor sets offset; then only
// the flag is kept.
void Collider2D::MarkChanged() {
    changed_ = true;
    if (world_) world_->ColliderChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* body = GetComponent<Rigidbody2D>();
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!world_) return false;
    auto hits = world_->OverlapPoint(worldPoint);
    return std::find(hits.begin(), hits.end(), this) != hits.end();
}

std::vector<ColliderShape> Collider2D::PolygonShapes(std::vector<Vec2> outline) {
    std::vector<ColliderShape> shapes;
    for (auto& piece : physics_detail::ConvexPieces(std::move(outline))) {
        ColliderShape shape;
        shape.kind = ColliderShape::Kind::Polygon;
        shape.points = std::move(piece);
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

}  // namespace engine
