#include "engine/ui/RaycastList.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"

namespace engine::ui {

const std::vector<RaycastTarget>& RaycastList::Targets(const std::vector<Ref<Canvas>>& canvases) {
    if (!UpToDate()) Rebuild(canvases);
    return targets_;
}

RaycastList::Layout RaycastList::LayoutOf(const RectTransform* rect) {
    if (!rect) return {};
    return {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
}

RaycastList::CanvasSeen RaycastList::Seen(const Canvas& canvas) {
    CanvasSeen seen{&canvas, canvas.renderMode, 0, {}, false, false};
    // A world canvas takes no hits whatever else it is; it matters again
    // only once its mode changes.
    if (canvas.isScreenSpace()) {
        seen.sortingOrder = canvas.sortingOrder;
        seen.referenceResolution = canvas.referenceResolution;
        seen.on = canvas.isActiveAndEnabled();
        seen.root = canvas.isRootCanvas();
    }
    return seen;
}

bool RaycastList::UpToDate() const {
    return builtAt_ == generation_ && Screen::width() == screenWidth_ && Screen::height() == screenHeight_ &&
           CanvasesUnchanged() && NodesUnchanged();
}

bool RaycastList::CanvasesUnchanged() const {
    for (const CanvasSeen& seen : canvases_) {
        const Canvas& canvas = *seen.canvas;
        if (canvas.renderMode != seen.mode) return false;
        if (!canvas.isScreenSpace()) continue;
        if (canvas.sortingOrder != seen.sortingOrder || canvas.referenceResolution != seen.referenceResolution ||
            canvas.isActiveAndEnabled() != seen.on || canvas.isRootCanvas() != seen.root)
            return false;
    }
    return true;
}

bool RaycastList::NodesUnchanged() const {
    std::size_t child = 0;
    std::size_t graphic = 0;
    for (const NodeSeen& node : nodes_) {
        const GameObject& object = *node.object;
        if (object.GetComponent<RectTransform>() != node.rect || LayoutOf(node.rect) != node.layout ||
            object.transform().localScale() != node.scale)
            return false;
        const auto* mask = object.GetComponent<RectMask>();
        if (mask != node.mask || (mask && mask->enabled() != node.maskOn)) return false;
        const std::vector<Transform*>& live = object.transform().children();
        if (live.size() != node.childrenEnd - child) return false;
        for (const Transform* t : live) {
            const ChildSeen& seen = children_[child++];
            const GameObject& go = t->gameObject();
            if (t != seen.transform || go.activeInHierarchy() != seen.active ||
                go.GetComponent<RectTransform>() != seen.rect)
                return false;
        }
        for (; graphic < node.graphicsEnd; ++graphic) {
            const GraphicSeen& seen = graphics_[graphic];
            if (seen.graphic->isActiveAndEnabled() != seen.on || seen.graphic->raycastTarget != seen.target)
                return false;
        }
    }
    return true;
}

void RaycastList::Rebuild(const std::vector<Ref<Canvas>>& canvases) {
    builtAt_ = generation_;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    canvases_.clear();
    nodes_.clear();
    children_.clear();
    graphics_.clear();
    targets_.clear();
    for (const Ref<Canvas>& canvas : canvases)
        if (canvas) canvases_.push_back(Seen(*canvas));
    Canvas::RootCanvasesInDrawOrder(roots_);
    for (const Canvas* canvas : roots_) {
        if (!canvas->isScreenSpace()) continue;
        Context root;
        root.placement = canvas->RootPlacement();
        Visit(*canvas, canvas->gameObject(), root);
    }
}

// The walk of the draw list, cut down to what a hit test reads: rotation is
// drawn but not hit-tested.
void RaycastList::Visit(const Canvas& canvas, const GameObject& object, Context ctx) {
    const Rect rect = ctx.placement.canvasRect();
    const auto* mask = object.GetComponent<RectMask>();
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic) continue;
        const bool on = graphic->isActiveAndEnabled();
        graphics_.push_back({graphic, on, graphic->raycastTarget});
        if (on && graphic->raycastTarget)
            targets_.push_back({graphic, canvas.CanvasToScreenRect(rect), ctx.clipped,
                                canvas.CanvasToScreenRect(ctx.clip)});
    }
    if (mask && mask->enabled()) {
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, rect) : rect;
        ctx.clipped = true;
    }
    const auto* own = object.GetComponent<RectTransform>();
    const std::size_t node = nodes_.size();
    nodes_.push_back({&object, own, LayoutOf(own), object.transform().localScale(), mask, mask && mask->enabled(), 0,
                      graphics_.size()});
    const std::vector<Transform*>& kids = object.transform().children();
    for (const Transform* child : kids) {
        const GameObject& go = child->gameObject();
        children_.push_back({child, go.GetComponent<RectTransform>(), go.activeInHierarchy()});
    }
    nodes_[node].childrenEnd = children_.size();
    for (const Transform* child : kids) {
        const GameObject& go = child->gameObject();
        const auto* rt = go.GetComponent<RectTransform>();
        if (!go.activeInHierarchy() || !rt) continue;
        Context inner = ctx;
        inner.placement = rt->PlaceIn(ctx.placement);
        Visit(canvas, go, inner);
    }
}

}  // namespace engine::ui
