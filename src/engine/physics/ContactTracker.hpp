#pragma once
// Turns Box2D's fixture contacts into contact events between colliders.
// Box2D reports touching fixture pairs from inside its step (and when a
// fixture or body goes away); the tracker only records them there. A
// collider made of several pieces touches another collider while any of
// their pieces touch. Events are handed out later by Deliver, from outside
// Box2D.
//
// Static colliders share one body, so moving one means building its pieces
// anew, which ends their Box2D contacts. While ends are held, a pair whose
// last piece contact ends that way waits for the next step: touching again
// there, it goes on as if it had never parted, as a moved body's would.
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Contact.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

class Collider2D;

namespace physics_detail {

class ContactTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Queues a stay for every pair that touched before this step and still does.
    void QueueStays(long long step);
    void SetStep(long long step) { step_ = step; }
    void HoldEnds(bool hold) { holding_ = hold; }
    // Ends the held pairs that did not touch again in the step just run.
    void SettleHeld();
    // Ends the held pairs of a collider leaving the world, while it is still there to name.
    void SettleHeld(const Collider2D& leaving);
    // Hands out the queued events in order; handlers may change the world.
    void Deliver();

    std::size_t touchingPairs() const { return pairs_.size(); }

private:
    enum class Kind { Begin, Stay, End };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct Pair {
        Ref<Collider2D> a, b;
        int touchingPieces = 0;
        long long beganAt = 0;
        b2Contact* contact = nullptr;  // one touching piece contact, for the point
        bool held = false;             // no piece touches: its pieces are being built anew
    };
    // What each side hears: A's components get forA (whose other is B).
    // A stay is only marked when queued and filled in as it is handed out;
    // its pair is looked up again only if some pair parted in between.
    struct Event {
        Kind kind;
        Key key;
        Contact forA, forB;
        const Pair* pair = nullptr;
        std::uint64_t partingsBefore = 0;
    };

    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    static Event MakeEvent(Kind kind, const Key& key, Collider2D& a, Collider2D& b, b2Contact* contact);
    void Queue(Kind kind, const Key& key, const Pair& pair, b2Contact* contact);
    void DeliverOne(const Event& e);
    Pair& PairFor(const Key& key);
    void Part(std::map<Key, Pair>::iterator it);
    const Pair* StillTouching(const Event& stay) const;

    std::map<Key, Pair> pairs_;
    std::vector<std::map<Key, Pair>::node_type> spare_;  // nodes of parted pairs, for the next to begin
    std::vector<Event> queue_;
    std::vector<Event> delivering_;  // the batch being handed out, kept for its room
    std::vector<Key> held_;  // in the order they were held, so that their ends come in a fixed order
    std::uint64_t partings_ = 0;  // pairs erased so far
    long long step_ = 0;
    bool holding_ = false;
};

}  // namespace physics_detail
}  // namespace engine
