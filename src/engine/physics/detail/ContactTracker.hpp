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
//
// The touching pairs lie in one array, by key (the two colliders' serials)
// as the stays go out, so that a step walks them in order through
// contiguous memory. Pairs that begin join at its end and pairs that part
// are marked; both are settled once a step, before the stays are queued.
// Stays are queued only for pairs with a side that hears them.
#include <box2d/box2d.h>

#include <cstdint>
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

    // Queues a stay for every pair that touched before this step and still
    // does, if one of its sides hears stays.
    void QueueStays(long long step);
    void SetStep(long long step) { step_ = step; }
    void HoldEnds(bool hold) { holding_ = hold; }
    // Ends the held pairs that did not touch again in the step just run.
    void SettleHeld();
    // Ends the held pairs of a collider leaving the world, while it is still there to name.
    void SettleHeld(const Collider2D& leaving);
    // Hands out the queued events in order; handlers may change the world.
    void Deliver();

    std::size_t touchingPairs() const { return touching_; }

private:
    enum class Kind { Begin, End };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct Pair {
        explicit Pair(const Key& k) : key(k) {}
        Key key;
        Ref<Collider2D> a, b;
        int touchingPieces = 0;
        long long beganAt = 0;
        b2Contact* contact = nullptr;  // one touching piece contact, for the point
        bool held = false;             // no piece touches: its pieces are being built anew
        bool parted = false;           // gone, until the array is settled
    };
    // What each side hears: A's components get forA (whose other is B).
    // Begins find their pair again by key if the array moved.
    struct Event {
        Kind kind;
        Key key;
        Contact forA, forB;
        const Pair* pair = nullptr;
        std::uint64_t movesBefore = 0;
    };

    // A stay names only its pair, found again by key if the array moved,
    // and is filled in as it is handed out: most steps queue one for most
    // pairs, and the queue is walked once.
    struct Stay {
        Key key;
        const Pair* pair;
        std::uint64_t movesBefore;
    };

    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    static Vec2 PointOf(const void* pair, const Contact& contact);
    static Event MakeEvent(Kind kind, const Pair& pair, Collider2D& a, Collider2D& b);
    void Queue(Kind kind, const Pair& pair);
    void DeliverOne(const Event& e);
    void DeliverStay(const Stay& stay);
    // The pair of the key, parted or not; null when there is none.
    Pair* Find(const Key& key);
    Pair* Touching(const Key& key);
    Pair& PairFor(const Key& key);
    void Part(Pair& pair);
    // Drops the parted pairs and sorts the begun ones in.
    void Settle();
    const Pair* StillThere(const Key& key, const Pair* pair, std::uint64_t movesBefore);

    std::vector<Pair> pairs_;  // by key up to sorted_, then those begun since
    std::size_t sorted_ = 0;
    std::vector<Pair> settling_;  // Settle's other array, kept for its room
    std::size_t touching_ = 0;
    bool partedSince_ = false;  // a pair parted since the last Settle
    std::uint64_t moves_ = 0;   // times the array may have moved
    std::vector<Event> queue_;
    std::vector<Event> delivering_;  // the batch being handed out, kept for its room
    // The step's stays, handed out in the same round as the begins and ends
    // queued before them, and after those; the batch being handed out.
    std::vector<Stay> stays_;
    std::vector<Stay> deliveringStays_;
    std::vector<Key> held_;  // in the order they were held, so that their ends come in a fixed order
    long long step_ = 0;
    bool holding_ = false;
};

}  // namespace physics_detail
}  // namespace engine
