#pragma once
// The Box2D bodies of the objects that have colliders or a Rigidbody2D, and
// the syncing between them and the objects' transforms. An object with a
// Rigidbody2D has a body of its own, of the Rigidbody2D's kind. The objects
// without one (tiles, buildings: most of the world) all lay their shapes, in
// world coordinates, on one static body: Box2D walks its list of bodies
// several times a step, and a thousand bodies that never move made most of
// its cost. Moving such an object builds its shapes anew in the new place.
// Colliders take their shapes lazily (so fields set right after AddComponent
// count) and are rebuilt when their fields or their object's scale change.
//
// A step looks at every body with a Rigidbody2D, but at an object without
// one only when its transform or one of its colliders changed since the last
// step.
//
// A collider without a Rigidbody2D whose category or mask is empty touches
// nothing (the map's thousand tiles: they only take pointer hits and
// queries). Its shapes lie on a static body of a second world that is never
// stepped, so the simulated broad phase neither holds nor pairs them.
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;

namespace physics_detail {

class ContactTracker;

class BodyRegistry {
public:
    BodyRegistry(b2World& world, b2World& queryOnly, ContactTracker& contacts);
    BodyRegistry(const BodyRegistry&) = delete;
    BodyRegistry& operator=(const BodyRegistry&) = delete;

    void Add(Collider2D& collider, PhysicsWorld& owner);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    // One of the collider's fields was set.
    void Changed(Collider2D& collider);

    // Gives colliders enabled since the last call their shapes.
    void BuildPending();
    // Game code → bodies, before a step of dt.
    void SyncBeforeStep(float dt);
    // Moving bodies → transforms and velocities, after a step.
    void SyncAfterStep();

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry final : TransformWatcher {
        void OnTransformChanged(Transform&) override { registry->Queue(*this); }

        BodyRegistry* registry = nullptr;
        GameObject* object = nullptr;
        b2Body* body = nullptr;  // its own, or the shared static body
        Rigidbody2D* rigidbody = nullptr;
        std::vector<Collider2D*> colliders;
        std::size_t index = 0;  // in entries_
        // The transform as last seen or written, and the body's pose then
        // (on the shared body: where its shapes were laid).
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        b2Vec2 bodyPosition{0, 0};
        float bodyAngle = 0;
        float appliedMass = -1;
        bool massDirty = true;
        bool queued = false;            // waits in changed_ for the next step
        bool collidersChanged = false;  // a collider's field was set
        // The transform moved or turned since the last step, and the body follows in the next one.
        bool carriedMove = false;
        bool carriedTurn = false;
        bool linearMove = false;   // this step's velocity came from MovePosition or a carried move
        bool angularMove = false;  // ... from MoveRotation or a carried turn
    };
    // Syncing for a step moves a moving body by velocity; building a collider places it.
    enum class Carry { Step, Place };

    Entry& EntryFor(GameObject& object);
    Entry* Find(const GameObject& object);
    void ReleaseIfUnused(Entry& entry);
    void Queue(Entry& entry);
    bool Shared(const Entry& entry) const { return entry.body == shared_; }
    b2Body& BodyFor(const Collider2D& collider, const Entry& entry) const;
    bool ChangesBody(const Collider2D& collider, const Entry& entry) const;
    void MoveToOwnBody(Entry& entry);
    void MoveToSharedBody(Entry& entry);
    void TakeDownFixtures(Entry& entry);
    void RebuildWhereItStands(Entry& entry);
    void InsertSimulated(Entry& entry);
    static bool ByIndex(const Entry* a, const Entry* b) { return a->index < b->index; }
    void Sync(Entry& entry, float dt);
    void Build(Collider2D& collider, Entry& entry);
    void DestroyFixtures(Collider2D& collider);
    void RefreshColliders(Entry& entry);
    void ApplyBodySettings(Entry& entry);
    void ApplyMass(Entry& entry);
    void CarryTransform(Entry& entry, Carry how);
    void PushVelocity(Entry& entry, float dt);
    void PullBody(Entry& entry);

    b2World& world_;
    ContactTracker& contacts_;
    b2Body* shared_;
    b2Body* inert_;  // in the query-only world
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> simulated_;  // those with a Rigidbody2D, by index
    std::vector<Entry*> changed_;    // those without, moved or with a collider changed since the last step
    std::unordered_map<const GameObject*, Entry*> byObject_;
    std::vector<Collider2D*> pending_;
    std::vector<Collider2D*> building_;  // BuildPending's batch
};

}  // namespace physics_detail
}  // namespace engine
