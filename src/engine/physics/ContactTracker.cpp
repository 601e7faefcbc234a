/*
 * Counts touching fixture pairs per collider pair and queues events, which Deliver later hands to
 * both objects. The first piece to touch queues a begin, and the last to part queues an end or,
 * while ends are held, puts the pair on held_. After a step the order matters: SettleHeld parts
 * what did not touch again, QueueStays marks the older pairs that are left, and Deliver runs the
 * handlers. Handlers can part pairs themselves, so queued stays are checked against partings_
 * before use.
 */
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
    // The smaller serial goes first, so a contact of 7 with 3 and one of 3 with 7 share the key
    // (3, 7).
    return a.serial() < b.serial() ? Key{a.serial(), b.serial()} : Key{b.serial(), a.serial()};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (a->serial() > b->serial()) std::swap(a, b);
    Key key = KeyOf(*a, *b);
    Pair& pair = PairFor(key);
    // A held pair has a count of zero but has not ended for the handlers. It resumes without a new
    // begin and keeps beganAt, so its stays go on.
    const bool resumed = std::exchange(pair.held, false);
    // With two pieces touching, the count going from 0 to 1 queues the begin and from 1 to 2 is
    // only counted.
    if (pair.touchingPieces++ > 0 || resumed) {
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
    // Box2D may free the contact after this call. If other pieces still touch, stays use the
    // objects' positions until another piece begins.
    if (pair.contact == contact) pair.contact = nullptr;
    if (--pair.touchingPieces > 0) return;
    if (!holding_) {
        Part(it);
        return;
    }
    if (!pair.held) held_.push_back(it->first);
    pair.held = true;
}

// A parted pair's map node is kept for the next pair that begins: contacts
// begin and end all night, and each new node was a heap allocation.
ContactTracker::Pair& ContactTracker::PairFor(const Key& key) {
    if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    if (spare_.empty()) return pairs_[key];
    auto node = std::move(spare_.back());
    spare_.pop_back();
    // The key of an extracted node may be changed, so the node goes back into the map without an
    // allocation.
    node.key() = key;
    return pairs_.insert(std::move(node)).position->second;
}

void ContactTracker::Part(std::map<Key, Pair>::iterator it) {
    // Must come before the node is reset, as Queue reads the pair's Refs.
    Queue(Kind::End, it->first, it->second, nullptr);
    auto node = pairs_.extract(it);
    node.mapped() = Pair{};
    spare_.push_back(std::move(node));
    // Tells stays still in the queue that their Pair pointers may now point to a spare or reused
    // node.
    ++partings_;
}

void ContactTracker::SettleHeld() {
    // A pair that resumed and was held again can be listed twice; it is parted once, as the second
    // lookup finds no held pair.
    for (const Key& key : held_)
        if (auto it = pairs_.find(key); it != pairs_.end() && it->second.held) Part(it);
    held_.clear();
}

void ContactTracker::SettleHeld(const Collider2D& leaving) {
    std::erase_if(held_, [&](const Key& key) {
        if (key.first != leaving.serial() && key.second != leaving.serial()) return false;
        if (auto it = pairs_.find(key); it != pairs_.end() && it->second.held) Part(it);
        return true;
    });
}

void ContactTracker::QueueStays(long long step) {
    // A pair that began in step 5 gets its first stay in step 6.
    for (const auto& [key, pair] : pairs_)
        if (pair.beganAt < step) queue_.push_back(Event{Kind::Stay, key, {}, {}, &pair, partings_});
}

// An earlier handler may have parted the pair.
const ContactTracker::Pair* ContactTracker::StillTouching(const Event& stay) const {
    // Map nodes do not move when others are inserted, so the pointer holds as long as no pair has
    // parted.
    if (stay.partingsBefore == partings_) return stay.pair;
    auto it = pairs_.find(stay.key);
    return it == pairs_.end() ? nullptr : &it->second;
}

ContactTracker::Event ContactTracker::MakeEvent(Kind kind, const Key& key, Collider2D& a, Collider2D& b,
                                                b2Contact* contact) {
    GameObject& objectA = a.gameObject();
    GameObject& objectB = b.gameObject();
    // The sides are crossed: what A hears names B, and the other way round.
    Event e{kind, key, {Ref<GameObject>(objectB), objectB.tag, {}}, {Ref<GameObject>(objectA), objectA.tag, {}}};
    if (contact && contact->IsTouching() && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        const int n = contact->GetManifold()->pointCount;
        b2Vec2 sum(0, 0);
        // The contact point is the mean of the manifold points: (0, 0) and (2, 0) give (1, 0).
        // Without a usable manifold each side gets the other object's position.
        for (int i = 0; i < n; ++i) sum += m.points[i];
        e.forA.point = e.forB.point = {sum.x / static_cast<float>(n), sum.y / static_cast<float>(n)};
    } else {
        e.forA.point = objectB.transform().position();
        e.forB.point = objectA.transform().position();
    }
    return e;
}

void ContactTracker::Queue(Kind kind, const Key& key, const Pair& pair, b2Contact* contact) {
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    if (a && b) queue_.push_back(MakeEvent(kind, key, *a, *b, contact));
}

void ContactTracker::Deliver() {
    // The queue and the batch trade buffers each round, so both keep their
    // room from step to step.
    for (int round = 0; round < kMaxDeliveryRounds && !queue_.empty(); ++round) {
        std::vector<Event> batch = std::move(delivering_);
        batch.clear();
        // Events queued by handlers land in the emptied queue_ and wait for the next round, so the
        // batch does not change under the loop. What is left after the last round stays for the
        // next Deliver.
        batch.swap(queue_);
        for (const Event& e : batch) {
            // Begins and ends were filled in when queued, since their Box2D contact may be gone by
            // now.
            if (e.kind != Kind::Stay) {
                DeliverOne(e);
                continue;
            }
            const Pair* pair = StillTouching(e);
            if (!pair) continue;
            Collider2D* a = pair->a.get();
            Collider2D* b = pair->b.get();
            if (a && b) DeliverOne(MakeEvent(Kind::Stay, e.key, *a, *b, pair->contact));
        }
        batch.clear();
        delivering_ = std::move(batch);
    }
}

void ContactTracker::DeliverOne(const Event& e) {
    auto call = [kind = e.kind](Component& c, const Contact& contact) {
        switch (kind) {
            case Kind::Begin: c.OnContactBegin(contact); break;
            case Kind::Stay: c.OnContactStay(contact); break;
            case Kind::End: c.OnContactEnd(contact); break;
        }
    };
    const char* hook = e.kind == Kind::Begin ? "OnContactBegin" : e.kind == Kind::Stay ? "OnContactStay" : "OnContactEnd";
    // forB.other is A itself. B is looked up only after A's handlers ran, as they may have removed
    // it.
    if (GameObject* a = e.forB.other.get()) DispatchHook(*a, hook, [&](Component& c) { call(c, e.forA); });
    if (GameObject* b = e.forA.other.get()) DispatchHook(*b, hook, [&](Component& c) { call(c, e.forB); });
}

}  // namespace engine::physics_detail
