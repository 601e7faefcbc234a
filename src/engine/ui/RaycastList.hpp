#pragma once
// The raycast targets of the screen canvases, back-most first, with their
// window rectangles. The event system's pointer tests run several times a
// frame (its own pointers, the game's "is the pointer over the UI" checks);
// walking the UI trees and placing every element each time was most of a
// headless frame, so the list is kept between tests.
//
// The list remembers everything it was made from: the screen size, every
// canvas's mode (and, for screen canvases, whether it is on and a root, its
// sorting and reference resolution), and for every element walked its
// rectangle fields, scale, mask, children (with their activity and rect
// transform) and graphics (enabled, raycastTarget). Each read compares that
// record with the live trees, a few loads per element and no casts, and
// rebuilds on any difference. What cannot be compared without touching
// freed memory, a graphic, rect transform or canvas coming or going, bumps
// a generation instead (Invalidate), so the record never points at a removed
// component. World-space canvases take no pointer hits: only their mode is
// compared, so bars that move under them every frame cost nothing here.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Graphic;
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
    // A graphic, rect transform or canvas was made or removed: every list is
    // rebuilt on its next read.
    static void Invalidate() { ++generation_; }

    // The up-to-date targets, back-most first; canvases are the event
    // system's, every one it knows (switched off too).
    const std::vector<RaycastTarget>& Targets(const std::vector<Ref<Canvas>>& canvases);

private:
    struct Layout {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const Layout&) const = default;
    };
    struct CanvasSeen {
        const Canvas* canvas;
        RenderMode mode;
        int sortingOrder;
        Vec2 referenceResolution;
        bool on;
        bool root;
    };
    struct NodeSeen {
        const GameObject* object;
        const RectTransform* rect;
        Layout layout;
        Vec2 scale;
        const RectMask* mask;
        bool maskOn;
        std::size_t childrenEnd;  // into children_
        std::size_t graphicsEnd;  // into graphics_
    };
    struct ChildSeen {
        const Transform* transform;
        const RectTransform* rect;
        bool active;
    };
    struct GraphicSeen {
        Graphic* graphic;
        bool on;
        bool target;
    };
    struct Context {
        Placement placement;
        bool clipped = false;
        Rect clip;
    };

    static Layout LayoutOf(const RectTransform* rect);
    static CanvasSeen Seen(const Canvas& canvas);
    bool UpToDate() const;
    bool CanvasesUnchanged() const;
    bool NodesUnchanged() const;
    void Rebuild(const std::vector<Ref<Canvas>>& canvases);
    void Visit(const Canvas& canvas, const GameObject& object, Context ctx);

    static inline std::uint64_t generation_ = 1;

    std::uint64_t builtAt_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<CanvasSeen> canvases_;
    std::vector<NodeSeen> nodes_;
    std::vector<ChildSeen> children_;
    std::vector<GraphicSeen> graphics_;
    std::vector<Canvas*> roots_;
    std::vector<RaycastTarget> targets_;
};

}  // namespace engine::ui
