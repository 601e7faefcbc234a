/*
 * Holds the enabled render components in an unordered list and builds the sorted drawing list from
 * them on request. Each component remembers its slot, which makes leaving cheap. Canvases are not
 * members: their place in creation order is worked out once from the live list and cached for as
 * long as they keep appearing in successive calls.
 */
#include "engine/render/RenderQueue.hpp"

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/render/RenderComponent.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

RenderQueue::~RenderQueue() {
    // Components still joined must not keep a pointer to a destroyed queue.
    for (RenderComponent* c : members_) c->queue_ = nullptr;
}

void RenderQueue::Add(RenderComponent& component) {
    component.queue_ = this;
    component.slot_ = members_.size();
    members_.push_back(&component);
}

// The last member fills the gap, so removal takes constant time and needs no search. This shuffles
// members_, which is harmless because Sorted orders by creation number. A component that is not in
// this queue is left alone.
void RenderQueue::Remove(RenderComponent& component) {
    if (component.queue_ != this) return;
    RenderComponent* last = members_.back();
    members_[component.slot_] = last;
    last->slot_ = component.slot_;
    members_.pop_back();
    component.queue_ = nullptr;
}

// The live list is in creation order, so a canvas made between two render
// components sits between their numbers: twice the older one's, plus one.
RenderQueue::CanvasPlace RenderQueue::PlaceOf(const ui::Canvas& canvas, const std::vector<Component*>& live) const {
    CanvasPlace place{&canvas, canvas.life()};
    auto at = std::find(live.begin(), live.end(), &canvas);
    // Canvases between the same two components share a sequence, and their position in the live
    // list separates them. Between components 3 and 4, whose sequences are 6 and 8, each such
    // canvas gets 7.
    place.tie = static_cast<std::size_t>(at - live.begin());
    std::uint64_t before = 0;
    for (auto it = at; it != live.begin();) {
        if (const auto* c = dynamic_cast<const RenderComponent*>(*--it)) {
            before = c->creationNumber();
            break;
        }
    }
    place.sequence = 2 * before + 1;
    return place;
}

const std::vector<WorldDrawable>& RenderQueue::Sorted(const std::vector<const ui::Canvas*>& canvases,
                                                      const std::vector<Component*>& live) {
    sorted_.clear();
    sorted_.reserve(members_.size() + canvases.size());
    for (const RenderComponent* c : members_) {
        sorted_.push_back({c->sortingLayer, c->sortingOrder, 2 * c->creationNumber(), 0, c, nullptr});
    }
    ++calls_;
    for (const ui::Canvas* canvas : canvases) {
        auto known = std::lower_bound(canvasPlaces_.begin(), canvasPlaces_.end(), canvas,
                                      [](const CanvasPlace& p, const ui::Canvas* c) { return std::less<>{}(p.canvas, c); });
        if (known == canvasPlaces_.end() || known->canvas != canvas) {
            known = canvasPlaces_.insert(known, PlaceOf(*canvas, live));
        } else if (known->life != canvas->life()) {
            *known = PlaceOf(*canvas, live);
        }
        CanvasPlace& place = *known;
        place.seenInCall = calls_;
        sorted_.push_back({canvas->sortingLayer, canvas->sortingOrder, place.sequence, place.tie, nullptr, canvas});
    }
    // Entries not stamped by this call are dropped, so no place outlives its canvas by more than
    // one call. Erasing keeps the address order that lower_bound relies on.
    std::erase_if(canvasPlaces_, [this](const CanvasPlace& p) { return p.seenInCall != calls_; });
    Sort(sorted_);
    return sorted_;
}

void RenderQueue::Sort(std::vector<WorldDrawable>& drawables) {
    std::sort(drawables.begin(), drawables.end(), [](const WorldDrawable& a, const WorldDrawable& b) {
        return std::tie(a.layer, a.order, a.sequence, a.tie) < std::tie(b.layer, b.order, b.sequence, b.tie);
    });
}

}  // namespace engine
