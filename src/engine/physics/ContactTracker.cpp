#include "engine/physics/ContactTracker.hpp"

#include <utility>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/HookDispatch.hpp"

namespace engine::physics_detail {

namespace {

// Handlers that keep switching colliders off and on could otherwise feed
// each other ends and begins forever within one delivery.
constexpr int kMaxDeliveryRounds = 8;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    return a.serial() < b.serial() ? Key{a.serial(), b.serial()} : Key{b.serial(), a.serial()};
}

ContactTracker::Side ContactTracker::SideOf(const Collider2D* collider) {
    GameObject& object = collider->gameObject();
    return {Ref<GameObject>(object), object.tag, object.transform().position()};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (a->serial() > b->serial()) std::swap(a, b);
    Key key = KeyOf(*a, *b);
    Pair& pair = pairs_[key];
    if (pair.touchingPieces++ > 0) {
        if (!pair.contact) pair.contact = contact;
        return;
    }
    pair.a = a;
    pair.b = b;
    pair.beganAt = step_;
    pair.contact = contact;
    Queue(Kind::Begin, key, pair, contact);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    auto it = pairs_.find(KeyOf(*a, *b));
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    if (pair.contact == contact) pair.contact = nullptr;
    if (--pair.touchingPieces > 0) return;
    Queue(Kind::End, it->first, pair, nullptr);
    pairs_.erase(it);
}

void ContactTracker::QueueStays(long long step) {
    for (auto& [key, pair] : pairs_)
        if (pair.beganAt < step && pair.a && pair.b) Queue(Kind::Stay, key, pair, pair.contact);
}

void ContactTracker::Queue(Kind kind, const Key& key, const Pair& pair, b2Contact* contact) {
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    if (!a || !b) return;
    Event e{kind, key, SideOf(a), SideOf(b), false, {}};
    if (contact && contact->IsTouching() && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        const int n = contact->GetManifold()->pointCount;
        b2Vec2 sum(0, 0);
        for (int i = 0; i < n; ++i) sum += m.points[i];
        e.hasPoint = true;
        e.point = {sum.x / static_cast<float>(n), sum.y / static_cast<float>(n)};
    }
    queue_.push_back(std::move(e));
}

void ContactTracker::Deliver() {
    for (int round = 0; round < kMaxDeliveryRounds && !queue_.empty(); ++round) {
        std::vector<Event> batch;
        batch.swap(queue_);
        for (const Event& e : batch) DeliverOne(e);
    }
}

void ContactTracker::DeliverOne(const Event& e) {
    // A stay whose pair an earlier handler already parted is not news.
    if (e.kind == Kind::Stay && !pairs_.contains(e.key)) return;
    const Contact forA{e.b.object, e.b.tag, e.hasPoint ? e.point : e.b.position};
    const Contact forB{e.a.object, e.a.tag, e.hasPoint ? e.point : e.a.position};
    auto call = [kind = e.kind](Component& c, const Contact& contact) {
        switch (kind) {
            case Kind::Begin: c.OnContactBegin(contact); break;
            case Kind::Stay: c.OnContactStay(contact); break;
            case Kind::End: c.OnContactEnd(contact); break;
        }
    };
    const char* hook = e.kind == Kind::Begin ? "OnContactBegin" : e.kind == Kind::Stay ? "OnContactStay" : "OnContactEnd";
    if (GameObject* a = e.a.object.get()) DispatchHook(*a, hook, [&](Component& c) { call(c, forA); });
    if (GameObject* b = e.b.object.get()) DispatchHook(*b, hook, [&](Component& c) { call(c, forB); });
}

}  // namespace engine::physics_detail
