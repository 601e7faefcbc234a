#include "engine/physics/detail/ContactTracker.hpp"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/detail/HookDispatch.hpp"

namespace engine::physics_detail {

namespace {

// Handlers that keep switching colliders off and on could otherwise feed
// each other ends and begins forever within one delivery.
constexpr int kMaxDeliveryRounds = 8;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool HearsStays(GameObject& object) { return !object.contactStayListeners().empty(); }

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    return a.serial() < b.serial() ? Key{a.serial(), b.serial()} : Key{b.serial(), a.serial()};
}

// ---- the pairs ------------------------------------------------------------------

ContactTracker::Pair* ContactTracker::Find(const Key& key) {
    const auto sortedEnd = pairs_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    auto it = std::lower_bound(pairs_.begin(), sortedEnd, key, [](const Pair& p, const Key& k) { return p.key < k; });
    if (it != sortedEnd && it->key == key) return &*it;
    it = std::find_if(sortedEnd, pairs_.end(), [&key](const Pair& p) { return p.key == key; });
    return it == pairs_.end() ? nullptr : &*it;
}

ContactTracker::Pair* ContactTracker::Touching(const Key& key) {
    Pair* pair = Find(key);
    return pair && !pair->parted ? pair : nullptr;
}

// A pair that parted earlier in this step begins afresh in its old place.
ContactTracker::Pair& ContactTracker::PairFor(const Key& key) {
    if (Pair* pair = Find(key)) {
        if (pair->parted) {
            *pair = Pair(key);
            ++touching_;
        }
        return *pair;
    }
    if (pairs_.size() == pairs_.capacity()) ++moves_;
    ++touching_;
    return pairs_.emplace_back(key);
}

void ContactTracker::Part(Pair& pair) {
    Queue(Kind::End, pair);
    pair.parted = true;
    pair.held = false;
    pair.contact = nullptr;
    --touching_;
    partedSince_ = true;
}

// Merges the pairs begun since the last call into the sorted ones, leaving
// out the parted, through a second array that keeps its room.
void ContactTracker::Settle() {
    if (sorted_ == pairs_.size() && !partedSince_) return;
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    const auto sortedEnd = pairs_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    std::sort(sortedEnd, pairs_.end(), byKey);
    settling_.clear();
    for (auto old = pairs_.begin(), begun = sortedEnd; old != sortedEnd || begun != pairs_.end();) {
        Pair& next = begun == pairs_.end() || (old != sortedEnd && byKey(*old, *begun)) ? *old++ : *begun++;
        if (!next.parted) settling_.push_back(std::move(next));
    }
    pairs_.swap(settling_);
    sorted_ = pairs_.size();
    partedSince_ = false;
    ++moves_;
}

const ContactTracker::Pair* ContactTracker::StillThere(const Key& key, const Pair* pair, std::uint64_t movesBefore) {
    return movesBefore == moves_ ? pair : Find(key);
}

// ---- Box2D's reports -----------------------------------------------------------------

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (a->serial() > b->serial()) std::swap(a, b);
    Pair& pair = PairFor(KeyOf(*a, *b));
    const bool resumed = std::exchange(pair.held, false);
    if (pair.touchingPieces++ > 0 || resumed) {
        if (!pair.contact) pair.contact = contact;
        return;
    }
    pair.a = a;
    pair.b = b;
    pair.beganAt = step_;
    pair.contact = contact;
    Queue(Kind::Begin, pair);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    Pair* pair = Touching(KeyOf(*a, *b));
    if (!pair) return;
    if (pair->contact == contact) pair->contact = nullptr;
    if (--pair->touchingPieces > 0) return;
    if (!holding_) {
        Part(*pair);
        return;
    }
    if (!pair->held) held_.push_back(pair->key);
    pair->held = true;
}

void ContactTracker::SettleHeld() {
    for (const Key& key : held_)
        if (Pair* pair = Touching(key); pair && pair->held) Part(*pair);
    held_.clear();
}

void ContactTracker::SettleHeld(const Collider2D& leaving) {
    std::erase_if(held_, [&](const Key& key) {
        if (key.first != leaving.serial() && key.second != leaving.serial()) return false;
        if (Pair* pair = Touching(key); pair && pair->held) Part(*pair);
        return true;
    });
}

// ---- events ------------------------------------------------------------------------

void ContactTracker::QueueStays(long long step) {
    Settle();
    for (const Pair& pair : pairs_) {
        if (pair.beganAt >= step) continue;
        Collider2D* a = pair.a.get();
        Collider2D* b = pair.b.get();
        if (a && b && (HearsStays(a->gameObject()) || HearsStays(b->gameObject())))
            stays_.push_back(Stay{pair.key, &pair, moves_});
    }
}

// The average of the manifold's points while the pair's piece contact
// touches; where the other object stands otherwise.
Vec2 ContactTracker::PointOf(const void* where, const Contact& contact) {
    const b2Contact* piece = static_cast<const Pair*>(where)->contact;
    if (piece && piece->IsTouching() && piece->GetManifold()->pointCount > 0) {
        b2WorldManifold m;
        piece->GetWorldManifold(&m);
        const int n = piece->GetManifold()->pointCount;
        b2Vec2 sum(0, 0);
        for (int i = 0; i < n; ++i) sum += m.points[i];
        return {sum.x / static_cast<float>(n), sum.y / static_cast<float>(n)};
    }
    const GameObject* other = contact.other.get();
    return other ? other->transform().position() : Vec2{};
}

ContactTracker::Event ContactTracker::MakeEvent(Kind kind, const Pair& pair, Collider2D& a, Collider2D& b) {
    GameObject& objectA = a.gameObject();
    GameObject& objectB = b.gameObject();
    // A parted pair has no contact to measure.
    const Contact::Locator locate = kind == Kind::End ? nullptr : &PointOf;
    return Event{kind,
                 pair.key,
                 Contact(Ref<GameObject>(objectB), objectB.tag, locate, &pair),
                 Contact(Ref<GameObject>(objectA), objectA.tag, locate, &pair),
                 &pair,
                 0};
}

void ContactTracker::Queue(Kind kind, const Pair& pair) {
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    if (!a || !b) return;
    queue_.push_back(MakeEvent(kind, pair, *a, *b));
    queue_.back().movesBefore = moves_;
}

void ContactTracker::Deliver() {
    // The queues and the batches trade buffers each round, so all keep
    // their room from step to step. A round hands out the begins and ends,
    // then the stays queued after them; what its handlers queue waits for
    // the next round.
    for (int round = 0; round < kMaxDeliveryRounds && !(queue_.empty() && stays_.empty()); ++round) {
        std::vector<Event> batch = std::move(delivering_);
        std::vector<Stay> stays = std::move(deliveringStays_);
        batch.clear();
        stays.clear();
        batch.swap(queue_);
        stays.swap(stays_);
        for (const Event& e : batch) DeliverOne(e);
        for (const Stay& stay : stays) DeliverStay(stay);
        batch.clear();
        stays.clear();
        delivering_ = std::move(batch);
        deliveringStays_ = std::move(stays);
    }
}

// A stay goes only to the sides that hear stays. An earlier handler may
// have parted the pair.
void ContactTracker::DeliverStay(const Stay& stay) {
    const Pair* pair = StillThere(stay.key, stay.pair, stay.movesBefore);
    if (!pair || pair->parted) return;
    Collider2D* a = pair->a.get();
    Collider2D* b = pair->b.get();
    if (!a || !b) return;
    GameObject& objectA = a->gameObject();
    GameObject& objectB = b->gameObject();
    if (HearsStays(objectA)) DispatchStay(objectA, Contact(Ref<GameObject>(objectB), objectB.tag, &PointOf, pair));
    if (HearsStays(objectB)) DispatchStay(objectB, Contact(Ref<GameObject>(objectA), objectA.tag, &PointOf, pair));
}

void ContactTracker::DeliverOne(const Event& e) {
    auto call = [kind = e.kind](Component& c, const Contact& contact) {
        if (kind == Kind::Begin)
            c.OnContactBegin(contact);
        else
            c.OnContactEnd(contact);
    };
    const char* hook = e.kind == Kind::Begin ? "OnContactBegin" : "OnContactEnd";
    // A begin's point is measured on its pair where the pair lies now.
    const Pair* pair = e.kind == Kind::Begin ? StillThere(e.key, e.pair, e.movesBefore) : nullptr;
    auto located = [&](const Contact& c) {
        return pair == e.pair ? c : Contact(c.other, c.otherTag, pair ? &PointOf : nullptr, pair);
    };
    const Contact forA = located(e.forA);
    const Contact forB = located(e.forB);
    if (GameObject* a = forB.other.get()) DispatchHook(*a, hook, [&](Component& c) { call(c, forA); });
    if (GameObject* b = forA.other.get()) DispatchHook(*b, hook, [&](Component& c) { call(c, forB); });
}

}  // namespace engine::physics_detail
