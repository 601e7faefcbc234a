#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/detail/BodyRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ColliderPointerEvents.hpp"
#include "engine/physics/detail/ContactTracker.hpp"

// Box2D times the phases of every step, island by island, for its profile
// (b2World::GetProfile), reading the wall clock a few times for each island:
// with every walking enemy an island of its own, those reads were a sixth of
// a headless frame. Nothing here reads the profile, and the packaged library
// has no switch for it, so the program defines the timer's two functions
// itself. The library calls them through its procedure linkage table, so
// these definitions take the place of its own in every step; the profile then
// reads zero, and nothing else in Box2D uses the timer.
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }

namespace engine {

namespace {

// Frame times are floats: a frame of exactly one step must not fall short.
constexpr double kStepTolerance = 1e-6;
// A shape exactly tangent to a query circle counts as touching it.
constexpr float kTouchTolerance = 1e-5f;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

std::vector<Collider2D*> InCreationOrder(std::vector<Collider2D*> colliders) {
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    return colliders;
}

// Distance between the core shapes, so that neither Box2D's polygon skin nor
// bounding boxes make a shape count that stays clear of the circle.
bool TouchesCircle(const b2Fixture& fixture, b2Vec2 centre, float radius) {
    const b2Shape& shape = *fixture.GetShape();
    b2CircleShape point;
    point.m_radius = 0;
    b2DistanceInput input;
    input.proxyA.Set(&point, 0);
    input.proxyB.Set(&shape, 0);
    input.transformA.Set(centre, 0);
    input.transformB = fixture.GetBody()->GetTransform();
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    const float reach = radius + (shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f);
    return output.distance <= reach + kTouchTolerance;
}

class FixtureCollector : public b2QueryCallback {
public:
    explicit FixtureCollector(std::vector<b2Fixture*>& found) : found_(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found_.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& found_;
};

class NearestHit : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        hit = RaycastHit2D{ColliderOf(fixture), {point.x, point.y}, {normal.x, normal.y}, fraction};
        return fraction;
    }
    std::optional<RaycastHit2D> hit;
};

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

class PhysicsWorld::Impl {
public:
    Impl() : world(b2Vec2(0, 0)), queryOnly(b2Vec2(0, 0)), bodies(world, queryOnly, contacts) {
        world.SetContactListener(&contacts);
        ApplySettings(world);
    }

    // Valid until the next query; kept for its room, as queries come every frame.
    const std::vector<b2Fixture*>& FixturesIn(Vec2 lower, Vec2 upper) {
        bodies.BuildPending();
        found.clear();
        FixtureCollector collector(found);
        b2AABB box;
        box.lowerBound = {lower.x, lower.y};
        box.upperBound = {upper.x, upper.y};
        world.QueryAABB(&collector, box);
        queryOnly.QueryAABB(&collector, box);
        return found;
    }

    std::optional<RaycastHit2D> NearestHitOn(Vec2 origin, Vec2 end) {
        bodies.BuildPending();
        NearestHit simulated, inert;
        world.RayCast(&simulated, {origin.x, origin.y}, {end.x, end.y});
        queryOnly.RayCast(&inert, {origin.x, origin.y}, {end.x, end.y});
        if (!inert.hit || (simulated.hit && simulated.hit->distance <= inert.hit->distance)) return simulated.hit;
        return inert.hit;
    }

    void RunStep(float dt, long long step) {
        bodies.SyncBeforeStep(dt);
        contacts.SetStep(step);
        world.Step(dt, kVelocityIterations, kPositionIterations);
        bodies.SyncAfterStep();
        contacts.SettleHeld();
        contacts.QueueStays(step);
        contacts.Deliver();
    }

    b2World world;
    b2World queryOnly;  // never stepped: shapes that touch nothing
    physics_detail::ContactTracker contacts;
    physics_detail::BodyRegistry bodies;
    std::vector<b2Fixture*> found;
};

// The pointer events on colliders come with the world they query.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { Application::Current().GetSystem<ColliderPointerEvents>(); }

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::ApplySettings(b2World& world) {
    // Objects are moved by game code all the time; a sleeping body would
    // not notice a static one set down on it.
    world.SetAllowSleeping(false);
    // Discrete collision, as bodies here are slow next to their size;
    // objects moved through their transforms jump anyway.
    world.SetContinuousPhysics(false);
}

void PhysicsWorld::BeforeUpdate() {
    // Ends of contacts whose side was switched off or removed since the last update.
    impl_->contacts.Deliver();
    const float step = Time::fixedDeltaTime();
    if (!(step > 0)) return;
    accumulator_ += Time::deltaTime();
    int steps = 0;
    while (accumulator_ + kStepTolerance >= step && steps < kMaxStepsPerFrame) {
        impl_->RunStep(step, ++stepCount_);
        accumulator_ -= step;
        ++steps;
    }
    // Under load the world runs slow rather than falling further behind.
    if (accumulator_ >= step || accumulator_ < 0) accumulator_ = 0;
}

std::size_t PhysicsWorld::touchingPairCount() const { return impl_->contacts.touchingPairs(); }

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::Add(Collider2D& collider) { impl_->bodies.Add(collider, *this); }

void PhysicsWorld::Remove(Collider2D& collider) { impl_->bodies.Remove(collider); }

void PhysicsWorld::ColliderChanged(Collider2D& collider) { impl_->bodies.Changed(collider); }

void PhysicsWorld::Add(Rigidbody2D& body) { impl_->bodies.Add(body); }

void PhysicsWorld::Remove(Rigidbody2D& body) { impl_->bodies.Remove(body); }

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 centre, float radius) {
    if (!Finite(centre) || !(radius >= 0) || !std::isfinite(radius)) return {};
    const Vec2 reach{radius + kTouchTolerance, radius + kTouchTolerance};
    std::vector<Collider2D*> out;
    for (b2Fixture* f : impl_->FixturesIn(centre - reach, centre + reach))
        if (TouchesCircle(*f, {centre.x, centre.y}, radius)) out.push_back(ColliderOf(f));
    return InCreationOrder(std::move(out));
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point) {
    if (!Finite(point)) return {};
    std::vector<Collider2D*> out;
    for (b2Fixture* f : impl_->FixturesIn(point, point))
        if (f->TestPoint({point.x, point.y})) out.push_back(ColliderOf(f));
    return InCreationOrder(std::move(out));
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance) {
    const Vec2 dir = direction.Normalized();
    if (!Finite(origin) || dir.SqrLength() == 0 || !(distance > 0) || !std::isfinite(distance)) return std::nullopt;
    std::optional<RaycastHit2D> hit = impl_->NearestHitOn(origin, origin + dir * distance);
    if (hit) hit->distance *= distance;
    return hit;
}

}  // namespace engine
