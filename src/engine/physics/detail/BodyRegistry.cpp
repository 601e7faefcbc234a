#include "engine/physics/detail/BodyRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/detail/ContactTracker.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine::physics_detail {

namespace {

constexpr float kMinMass = 1e-4f;
// Closer than this to where a carried move sent it, a body has arrived: far
// above a float's rounding on the island, far below Box2D's contact slop.
constexpr float kArrivedSquared = 1e-4f * 1e-4f;
constexpr float kArrivedAngle = 1e-4f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(const Rigidbody2D* body) {
    if (!body) return b2_staticBody;
    switch (body->bodyType) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

// The shortest turn from one angle to another, in degrees.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

bool OnlyTriggers(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) return false;
    return true;
}

bool TouchesNothing(std::uint16_t category, std::uint16_t mask) { return category == 0 || mask == 0; }

b2FixtureDef FixtureDefFor(const Collider2D& collider) {
    b2FixtureDef def;
    def.density = 1;
    def.friction = 0;  // a top-down world: nothing rests on anything
    def.isSensor = collider.isTrigger;
    def.filter.categoryBits = collider.categoryBits;
    def.filter.maskBits = collider.maskBits;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    return def;
}

}  // namespace

// ---- registration ----------------------------------------------------------

BodyRegistry::BodyRegistry(b2World& world, b2World& queryOnly, ContactTracker& contacts)
    : world_(world), contacts_(contacts) {
    b2BodyDef def;
    def.type = b2_staticBody;
    shared_ = world_.CreateBody(&def);
    inert_ = queryOnly.CreateBody(&def);
}

BodyRegistry::Entry& BodyRegistry::EntryFor(GameObject& object) {
    if (Entry* found = Find(object)) return *found;
    auto entry = std::make_unique<Entry>();
    Transform& t = object.transform();
    entry->registry = this;
    entry->object = &object;
    t.SetWatcher(entry.get());
    entry->position = t.position();
    entry->rotation = t.rotation();
    entry->scale = t.lossyScale();
    entry->bodyPosition = ToB2(entry->position);
    entry->bodyAngle = entry->rotation * mathf::Deg2Rad;
    entry->body = shared_;
    entry->index = entries_.size();
    Entry& ref = *entry;
    byObject_[&object] = &ref;
    entries_.push_back(std::move(entry));
    return ref;
}

BodyRegistry::Entry* BodyRegistry::Find(const GameObject& object) {
    auto it = byObject_.find(&object);
    return it == byObject_.end() ? nullptr : it->second;
}

void BodyRegistry::ReleaseIfUnused(Entry& entry) {
    if (!entry.colliders.empty() || entry.rigidbody) return;
    entry.object->transform().SetWatcher(nullptr);
    if (entry.queued) std::erase(changed_, &entry);
    byObject_.erase(entry.object);
    const std::size_t index = entry.index;
    if (index + 1 != entries_.size()) {
        std::swap(entries_[index], entries_.back());
        Entry& moved = *entries_[index];
        const bool simulated = moved.rigidbody != nullptr;
        if (simulated) std::erase(simulated_, &moved);
        moved.index = index;
        if (simulated) InsertSimulated(moved);
    }
    entries_.pop_back();
}

void BodyRegistry::Add(Collider2D& collider, PhysicsWorld& owner) {
    if (collider.world_) return;
    collider.world_ = &owner;
    EntryFor(collider.gameObject()).colliders.push_back(&collider);
    pending_.push_back(&collider);
}

void BodyRegistry::Remove(Collider2D& collider) {
    if (!collider.world_) return;
    // Destroying the fixtures ends their contacts: the other side hears it.
    contacts_.SettleHeld(collider);
    DestroyFixtures(collider);
    collider.world_ = nullptr;
    std::erase(pending_, &collider);
    if (Entry* entry = Find(collider.gameObject())) {
        std::erase(entry->colliders, &collider);
        entry->massDirty = true;
        ReleaseIfUnused(*entry);
    }
}

void BodyRegistry::InsertSimulated(Entry& entry) {
    simulated_.insert(std::upper_bound(simulated_.begin(), simulated_.end(), &entry, ByIndex), &entry);
}

// A body with a Rigidbody2D is looked at every step anyway.
void BodyRegistry::Queue(Entry& entry) {
    if (entry.queued || entry.rigidbody) return;
    entry.queued = true;
    changed_.push_back(&entry);
}

void BodyRegistry::Changed(Collider2D& collider) {
    Entry* entry = Find(collider.gameObject());
    if (!entry) return;
    entry->collidersChanged = true;
    Queue(*entry);
}

// The moves of an object with a Rigidbody2D go unheard: its body is synced
// every step anyway, and most such objects move every frame.
void BodyRegistry::Add(Rigidbody2D& body) {
    Entry& entry = EntryFor(body.gameObject());
    if (!entry.rigidbody) InsertSimulated(entry);
    entry.rigidbody = &body;
    entry.object->transform().SetWatcher(nullptr);
    if (Shared(entry)) MoveToOwnBody(entry);
    entry.massDirty = true;
    ApplyBodySettings(entry);
}

void BodyRegistry::Remove(Rigidbody2D& body) {
    Entry* entry = Find(body.gameObject());
    if (!entry || entry->rigidbody != &body) return;
    entry->rigidbody = nullptr;
    std::erase(simulated_, entry);
    MoveToSharedBody(*entry);
    // Moves made while it had a Rigidbody2D were not heard; the sync of the
    // queued entry reads the pose, so that the next move is heard.
    entry->object->transform().SetWatcher(entry);
    Queue(*entry);
    ReleaseIfUnused(*entry);
}

// Its shapes leave where they were (their contacts end, as a body's do when
// it changes kind) and are built again at the next step or query.
void BodyRegistry::TakeDownFixtures(Entry& entry) {
    for (Collider2D* c : entry.colliders) {
        if (!c->built_) continue;
        DestroyFixtures(*c);
        pending_.push_back(c);
    }
}

void BodyRegistry::MoveToOwnBody(Entry& entry) {
    TakeDownFixtures(entry);
    b2BodyDef def;
    def.type = ToB2(entry.rigidbody);
    def.position = entry.bodyPosition;
    def.angle = entry.bodyAngle;
    entry.body = world_.CreateBody(&def);
}

void BodyRegistry::MoveToSharedBody(Entry& entry) {
    TakeDownFixtures(entry);
    world_.DestroyBody(entry.body);
    entry.body = shared_;
}

// ---- shapes -----------------------------------------------------------------

void BodyRegistry::BuildPending() {
    if (pending_.empty()) return;
    building_.swap(pending_);  // both lists keep their room
    for (Collider2D* collider : building_) {
        Entry* entry = Find(collider->gameObject());
        if (!entry || collider->built_) continue;
        // A collider joins where its object stands now, whether or not a step ran since it was placed.
        CarryTransform(*entry, Carry::Place);
        RefreshColliders(*entry);
    }
    building_.clear();
}

void BodyRegistry::DestroyFixtures(Collider2D& collider) {
    for (b2Fixture* fixture : collider.fixtures_) fixture->GetBody()->DestroyFixture(fixture);
    collider.fixtures_.clear();
    collider.built_ = false;
}

// A collider that touches nothing needs no place in the simulated world
// unless it moves with a body of its own.
b2Body& BodyRegistry::BodyFor(const Collider2D& collider, const Entry& entry) const {
    return Shared(entry) && TouchesNothing(collider.categoryBits, collider.maskBits) ? *inert_ : *entry.body;
}

// Its filter now puts it into the other world.
bool BodyRegistry::ChangesBody(const Collider2D& collider, const Entry& entry) const {
    return !collider.fixtures_.empty() && collider.fixtures_.front()->GetBody() != &BodyFor(collider, entry);
}

void BodyRegistry::Build(Collider2D& collider, Entry& entry) {
    DestroyFixtures(collider);
    b2Body& body = BodyFor(collider, entry);
    b2FixtureDef def = FixtureDefFor(collider);
    b2Transform place;
    place.SetIdentity();
    if (Shared(entry)) place.Set(entry.bodyPosition, entry.bodyAngle);
    for (const ColliderShape& shape : collider.BuildShapes(entry.scale)) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (shape.kind == ColliderShape::Kind::Circle) {
            circle.m_p = b2Mul(place, ToB2(shape.centre));
            circle.m_radius = shape.radius;
            def.shape = &circle;
        } else {
            b2Vec2 points[b2_maxPolygonVertices];
            const std::size_t n = std::min<std::size_t>(shape.points.size(), b2_maxPolygonVertices);
            for (std::size_t i = 0; i < n; ++i) points[i] = b2Mul(place, ToB2(shape.points[i]));
            polygon.Set(points, static_cast<int32>(n));
            def.shape = &polygon;
        }
        collider.fixtures_.push_back(body.CreateFixture(&def));
    }
    if (collider.fixtures_.empty())
        Log::Warning("Collider2D on \"" + collider.gameObject().name + "\" has no shape with an area; it touches nothing");
    collider.RememberBuiltShape();
    collider.built_ = true;
    collider.builtOffset_ = collider.offset;
    collider.changed_ = false;
    collider.builtTrigger_ = collider.isTrigger;
    collider.builtCategory_ = collider.categoryBits;
    collider.builtMask_ = collider.maskBits;
    entry.massDirty = true;
}

// A collider's fields or its object's scale changed since its shape was built.
void BodyRegistry::RefreshColliders(Entry& entry) {
    Vec2 scale = entry.object->transform().lossyScale();
    const bool rescaled = scale != entry.scale;
    entry.scale = scale;
    entry.collidersChanged = false;
    for (Collider2D* c : entry.colliders) {
        if (!c->built_ || rescaled ||
            (c->changed_ && (c->ShapeChangedSinceBuild() || c->offset != c->builtOffset_ || ChangesBody(*c, entry)))) {
            Build(*c, entry);
            continue;
        }
        if (!c->changed_) continue;
        c->changed_ = false;
        if (c->isTrigger != c->builtTrigger_) {
            for (b2Fixture* f : c->fixtures_) f->SetSensor(c->isTrigger);
            c->builtTrigger_ = c->isTrigger;
        }
        if (c->categoryBits != c->builtCategory_ || c->maskBits != c->builtMask_) {
            b2Filter filter;
            filter.categoryBits = c->categoryBits;
            filter.maskBits = c->maskBits;
            for (b2Fixture* f : c->fixtures_) f->SetFilterData(filter);
            c->builtCategory_ = c->categoryBits;
            c->builtMask_ = c->maskBits;
        }
    }
}

// ---- body settings --------------------------------------------------------------

void BodyRegistry::ApplyBodySettings(Entry& entry) {
    b2Body& body = *entry.body;
    const Rigidbody2D* rb = entry.rigidbody;
    if (b2BodyType type = ToB2(rb); body.GetType() != type) {
        body.SetType(type);
        entry.massDirty = true;
    }
    if (!rb) return;
    if (body.IsFixedRotation() != rb->fixedRotation) {
        body.SetFixedRotation(rb->fixedRotation);
        entry.massDirty = true;
    }
    body.SetLinearDamping(std::max(0.0f, rb->linearDrag));
    body.SetAngularDamping(std::max(0.0f, rb->angularDrag));
    if (body.GetType() == b2_dynamicBody && (entry.massDirty || rb->mass != entry.appliedMass)) ApplyMass(entry);
}

// Box2D derives mass from area; the body's mass is what game code set, with
// the shapes' distribution (centre, inertia) kept.
void BodyRegistry::ApplyMass(Entry& entry) {
    b2Body& body = *entry.body;
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    const float mass = std::max(kMinMass, entry.rigidbody->mass);
    if (data.mass > 0) data.I *= mass / data.mass;
    data.mass = mass;
    body.SetMassData(&data);
    entry.appliedMass = entry.rigidbody->mass;
    entry.massDirty = false;
}

// ---- syncing ------------------------------------------------------------------------

// The bodies are synced in the order of entries_, static and simulated
// alike: the order of the moves decides the order in which Box2D finds new
// contacts, and so the order of the contact events.
void BodyRegistry::SyncBeforeStep(float dt) {
    BuildPending();
    // Each entry leaves the queue before it is synced: syncing reads the
    // transform, so that its next move queues it again.
    for (Entry* entry : changed_) entry->queued = false;
    std::erase_if(changed_, [](const Entry* e) { return e->rigidbody != nullptr; });
    std::sort(changed_.begin(), changed_.end(), ByIndex);
    auto still = changed_.begin();
    for (Entry* simulated : simulated_) {
        for (; still != changed_.end() && ByIndex(*still, simulated); ++still) Sync(**still, dt);
        Sync(*simulated, dt);
    }
    for (; still != changed_.end(); ++still) Sync(**still, dt);
    changed_.clear();
}

void BodyRegistry::Sync(Entry& entry, float dt) {
    if (entry.collidersChanged || entry.object->transform().lossyScale() != entry.scale) RefreshColliders(entry);
    ApplyBodySettings(entry);
    CarryTransform(entry, Carry::Step);
    PushVelocity(entry, dt);
}

// An object moved by game code (its transform set directly) takes its body
// along. A moving body of its own goes there in the next step, by a velocity
// for that step (PushVelocity), as Box2D expects bodies to move: placed
// there, it would be taken out of Box2D's tree and put back wherever it
// went, and its new contacts looked for at once; moving, its box is
// stretched ahead of it and kept for many steps. Its contacts then begin
// and end in the step after it arrives. A move longer than Box2D lets a body
// travel in one step is a jump, and placed.
void BodyRegistry::CarryTransform(Entry& entry, Carry how) {
    Transform& t = entry.object->transform();
    Vec2 position = t.position();
    float rotation = t.rotation();
    if (position == entry.position && rotation == entry.rotation) return;
    const bool moved = position != entry.position;
    const bool turned = rotation != entry.rotation;
    entry.position = position;
    entry.rotation = rotation;
    const b2Vec2 to = ToB2(position);
    const float angle = rotation * mathf::Deg2Rad;
    if (Shared(entry)) {
        entry.bodyPosition = to;
        entry.bodyAngle = angle;
        RebuildWhereItStands(entry);
        return;
    }
    if (how == Carry::Step && entry.body->GetType() != b2_staticBody &&
        (to - entry.bodyPosition).LengthSquared() < b2_maxTranslationSquared &&
        std::abs(angle - entry.bodyAngle) < b2_maxRotation) {
        entry.carriedMove = entry.carriedMove || moved;
        entry.carriedTurn = entry.carriedTurn || turned;
        return;
    }
    entry.carriedMove = entry.carriedTurn = false;
    entry.bodyPosition = to;
    entry.bodyAngle = angle;
    entry.body->SetTransform(to, angle);
}

// A moved body keeps its contacts where it still touches; so do shapes
// built anew in the moved object's place.
void BodyRegistry::RebuildWhereItStands(Entry& entry) {
    contacts_.HoldEnds(true);
    for (Collider2D* c : entry.colliders)
        if (c->built_) Build(*c, entry);
    contacts_.HoldEnds(false);
}

// A move asked for (MovePosition, MoveRotation) or carried from the
// transform lasts one step: its velocity is added for that step only.
void BodyRegistry::PushVelocity(Entry& entry, float dt) {
    Rigidbody2D* rb = entry.rigidbody;
    entry.linearMove = entry.angularMove = false;
    if (!rb) return;
    Vec2 velocity = rb->velocity;
    float angular = rb->angularVelocity;
    const Vec2 at{entry.bodyPosition.x, entry.bodyPosition.y};
    const float turned = entry.bodyAngle * mathf::Rad2Deg;
    if (rb->pendingPosition_) {
        velocity = (*rb->pendingPosition_ - at) / dt;
        rb->pendingPosition_.reset();
        entry.linearMove = true;
    } else if (entry.carriedMove) {
        velocity += (entry.position - at) / dt;
        entry.linearMove = true;
    }
    if (rb->fixedRotation) angular = 0;  // Box2D would still turn a body by a set angular velocity
    if (rb->pendingRotation_) {
        angular = DeltaAngle(turned, *rb->pendingRotation_) / dt;
        rb->pendingRotation_.reset();
        entry.angularMove = true;
    } else if (entry.carriedTurn) {
        angular += (entry.rotation - turned) / dt;
        entry.angularMove = true;
    }
    if (entry.body->GetType() == b2_staticBody) {
        // A static body moves only when placed; a requested move places it.
        if (entry.linearMove) entry.object->transform().SetPosition(entry.position + velocity * dt);
        if (entry.angularMove) entry.object->transform().SetRotation(entry.rotation + angular * dt);
        CarryTransform(entry, Carry::Place);
        return;
    }
    entry.body->SetLinearVelocity(ToB2(velocity));
    entry.body->SetAngularVelocity(angular * mathf::Deg2Rad);
    // A still kinematic body of triggers (a bolt that game code moves) is
    // an island of its own whose step changes nothing: asleep, Box2D skips
    // it, while its contacts with awake bodies are still found and updated.
    const bool still = entry.body->GetType() == b2_kinematicBody && velocity == Vec2{} && angular == 0 &&
                       OnlyTriggers(*entry.body);
    if (entry.body->IsAwake() == still) entry.body->SetAwake(!still);
}

void BodyRegistry::SyncAfterStep() {
    for (Entry* entry : simulated_)
        if (entry->body->GetType() != b2_staticBody) PullBody(*entry);
}

// A body that arrived where its transform sent it leaves the transform as
// game code set it: Box2D's sum lands within a rounding error of the place,
// and the next move starts from where the body really is. One that was
// stopped on the way, or pushed, takes its transform to where it is.
void BodyRegistry::PullBody(Entry& entry) {
    b2Body& body = *entry.body;
    Rigidbody2D& rb = *entry.rigidbody;
    Transform& t = entry.object->transform();
    const b2Vec2 p = body.GetPosition();
    const float angle = body.GetAngle();
    const bool moved = p != entry.bodyPosition;
    const bool turned = angle != entry.bodyAngle;
    entry.bodyPosition = p;
    entry.bodyAngle = angle;
    if (std::exchange(entry.carriedMove, false) ? (p - ToB2(entry.position)).LengthSquared() > kArrivedSquared
                                                 : moved) {
        t.SetPosition({p.x, p.y});
        entry.position = t.position();
    }
    if (std::exchange(entry.carriedTurn, false) ? std::abs(angle - entry.rotation * mathf::Deg2Rad) > kArrivedAngle
                                                 : turned) {
        t.SetRotation(angle * mathf::Rad2Deg);
        entry.rotation = t.rotation();
    }
    // A move lasts one step: the body then keeps the velocity game code set.
    if (entry.linearMove)
        body.SetLinearVelocity(ToB2(rb.velocity));
    else
        rb.velocity = {body.GetLinearVelocity().x, body.GetLinearVelocity().y};
    if (entry.angularMove)
        body.SetAngularVelocity(rb.angularVelocity * mathf::Deg2Rad);
    else
        rb.angularVelocity = body.GetAngularVelocity() * mathf::Rad2Deg;
}

}  // namespace engine::physics_detail
