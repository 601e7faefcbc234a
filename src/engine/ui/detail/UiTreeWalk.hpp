#pragma once
// The steps shared by the walks down a UI tree (the draw list, the raycast
// list): how a mask narrows the clip below it, and which children the layout
// reaches and where it places them.
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui::tree_walk {

// Entering an object laid out at `rect`: an enabled mask there clips
// everything below it to that rectangle as well.
inline void ClipBelow(const GameObject& object, Rect rect, bool& clipped, Rect& clip) {
    const auto* mask = object.GetComponent<RectMask>();
    if (!mask || !mask->enabled()) return;
    clip = clipped ? Intersect(clip, rect) : rect;
    clipped = true;
}

// The active children with a RectTransform, each with its placement inside
// the parent's: fn(child object, child transform, placement).
template <class Fn>
void ForEachPlacedChild(const GameObject& object, const Placement& parent, Fn&& fn) {
    for (const Transform* child : object.transform().children()) {
        const GameObject& go = child->gameObject();
        const auto* rt = go.GetComponent<RectTransform>();
        if (!go.activeInHierarchy() || !rt) continue;
        fn(go, *child, rt->PlaceIn(parent));
    }
}

}  // namespace engine::ui::tree_walk
