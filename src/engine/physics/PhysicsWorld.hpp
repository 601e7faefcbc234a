#pragma once
// The 2D physics world of an application (Box2D, no gravity, one world unit
// per tile). Every frame it steps the simulation by Time::fixedDeltaTime()
// for as many steps as the scaled frame time has accumulated (none while
// the time scale is 0; at most kMaxStepsPerFrame, the rest is dropped).
//
// Around each step: transforms moved by game code are carried to the bodies
// first (a moving body follows by velocity in that step, so its contacts
// begin in the next), then the step runs, then dynamic and kinematic bodies
// carry their new place back to their transforms and their Rigidbody2D
// velocities.
//
// Contact events reach every active and enabled component of both objects
// (stays only those with an OnContactStay of their own), after the step and
// never from inside Box2D, so handlers may create, switch off and destroy
// objects:
//   OnContactBegin  in the step the two shapes start to touch,
//   OnContactStay   in every later step while they touch,
//   OnContactEnd    in the step they part, or at the next physics update
//                   after one side was switched off or removed (only the
//                   side still active hears it).
// Box2D makes contacts only where at least one side is a dynamic body.
// Collision is discrete and bodies never sleep (game code moves objects
// through their transforms all the time), except kinematic bodies of
// triggers between moves, whose step would change nothing. Objects
// without a Rigidbody2D share one static body and cost a step nothing
// until they are moved or their colliders change; those whose category or
// mask is empty touch nothing and are kept out of the simulated world, for
// the queries only.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/physics/Physics2D.hpp"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public System {
public:
    static constexpr int kOrder = -200;  // before the pointer events and the UI
    static constexpr int kMaxStepsPerFrame = 5;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The settings every world of the game runs with (no sleeping, discrete
    // collision), for a benchmark's Box2D-only baseline as well.
    static void ApplySettings(b2World& world);

    int order() const override { return kOrder; }
    void BeforeUpdate() override;

    std::vector<Collider2D*> OverlapCircle(Vec2 centre, float radius);
    std::vector<Collider2D*> OverlapPoint(Vec2 point);
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance);

    long long stepCount() const { return stepCount_; }
    // Collider pairs touching now.
    std::size_t touchingPairCount() const;
    // Objects in the world, each static one counted though they share a body.
    std::size_t bodyCount() const;

    // Called by colliders and rigid bodies as they are enabled and disabled.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    // Called by a collider when one of its fields is set.
    void ColliderChanged(Collider2D& collider);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
    double accumulator_ = 0;
    long long stepCount_ = 0;
};

}  // namespace engine
