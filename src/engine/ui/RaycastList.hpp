#pragma once
// The raycast targets of the screen canvases, back-most first, with their
// window rectangles. The event system's pointer tests run several times a
// frame (its own pointers, the game's "is the pointer over the UI" checks);
// walking the UI trees and placing every element each time was most of a
// headless frame, so the list is kept between tests.
//
// A read compares only the values that game code writes straight into
// public fields, a load or two per element through pointers the list keeps:
// the screen size, for every screen canvas whether it is on, its sorting and
// reference resolution, and for every element that places or clips a target
// its rectangle fields, scale and mask. Everything else bumps a generation
// (Invalidate) that the next read rebuilds on: a watched canvas's render mode
// or graphic's raycastTarget set (WatchedField), a held graphic switched on or
// off, a screen canvas removed, a graphic taking hits, rect transform, mask or
// canvas made in a screen canvas's tree (the read looks where what was made
// since the last one stands), one the list holds removed, and every hierarchy
// change the engine reports (an object moved, reordered or switched on or
// off, an object or component marked for removal) holding a screen canvas,
// or in or out of such a tree and holding a canvas or a graphic taking hits.
// A graphic that takes none is not held, only its flag watched, so that
// making it a target rebuilds. World-space canvases take no pointer hits, and
// bars that come, go or move under them every frame cost nothing here; nor
// do the screen's labels shown, hidden and moved every frame.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Graphic;
class RaycastHold;
class RectMask;

struct RaycastTarget {
    Graphic* graphic = nullptr;
    Rect screenRect;  // window pixels
    bool clipped = false;
    Rect screenClip;

    bool Contains(Vec2 screenPoint) const {
        return screenRect.Contains(screenPoint) && (!clipped || screenClip.Contains(screenPoint));
    }
};

class RaycastList {
public:
    RaycastList();
    ~RaycastList();
    RaycastList(const RaycastList&) = delete;
    RaycastList& operator=(const RaycastList&) = delete;

    // Something a list cannot see for itself changed: every list is rebuilt
    // on its next read.
    static void Invalidate() { ++generation_; }
    static std::uint64_t generation() { return generation_; }

    // A graphic, rect transform or mask was made or is going (its hold's
    // constructor and destructor).
    static void Made(const Component& element);
    static void Removed(const RaycastHold& hold);
    // A canvas joined this list's event system or left the scene.
    void CanvasMade(const Canvas& canvas);
    static void CanvasRemoved(const Canvas& canvas);
    // A watched field or element changed: the lists of that generation are rebuilt.
    static void Changed(std::uint64_t watchedAt) {
        if (watchedAt == generation_) Invalidate();
    }

    // The up-to-date targets, back-most first; canvases are the event
    // system's, every one it knows (switched off too).
    const std::vector<RaycastTarget>& Targets(const std::vector<Ref<Canvas>>& canvases);
    // No element or canvas was made since the last read, which the next
    // read would have to look at.
    bool NothingMadeSinceRead() const { return made_.empty() && madeCanvases_.empty(); }

private:
    struct Layout {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const Layout&) const = default;
    };
    struct CanvasSeen {
        const Canvas* canvas;
        int sortingOrder;
        float scaleFactor;  // follows the window, the reference size and the interface scale
        bool on;
    };
    struct NodeSeen {
        const RectTransform* rect;
        Layout layout;
        const Transform* transform;
        Vec2 scale;
        const RectMask* mask;
        bool maskOn;
    };
    struct GraphicSeen {
        const Graphic* graphic;
        bool enabled;
    };
    struct Context {
        Placement placement;
        bool clipped = false;
        Rect clip;
    };

    static Layout LayoutOf(const RectTransform* rect);
    static CanvasSeen Seen(const Canvas& canvas);
    // The engine's hierarchy listener: a change in, out of or holding a
    // screen canvas's tree.
    static void OnHierarchyChanged(const Transform& changed, const Transform* formerParent);
    // What was made since the last read: rebuild if any of it stands in a
    // screen canvas's tree, else only watch the new canvases' modes.
    void SettleMade();
    void Watch(const Canvas& canvas);
    static void Watch(const Graphic& graphic);
    static void WatchGraphicsBelow(const Transform& t);
    void Forget(const Canvas& canvas);
    bool UpToDate() const;
    bool CanvasesUnchanged() const;
    bool ElementsUnchanged() const;
    void Rebuild(const std::vector<Ref<Canvas>>& canvases);
    void Visit(const Canvas& canvas, const GameObject& object, Context ctx);

    static inline std::uint64_t generation_ = 1;
    // Every list alive, and the elements made since the last read of any of
    // them (recorded only while there is a list to read them).
    static inline std::vector<RaycastList*> lists_;
    static inline std::vector<const Component*> made_;

    std::uint64_t builtAt_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<const Canvas*> madeCanvases_;
    std::vector<CanvasSeen> screenCanvases_;
    std::vector<NodeSeen> nodes_;
    std::vector<GraphicSeen> graphics_;
    std::vector<Canvas*> roots_;
    std::vector<RaycastTarget> targets_;
};

}  // namespace engine::ui
