#include "engine/ui/RaycastList.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UiTreeWalk.hpp"

namespace engine::ui {

RaycastList::RaycastList() { Transform::hierarchyListener = &OnHierarchyChanged; }

const std::vector<RaycastTarget>& RaycastList::Targets(const std::vector<Ref<Canvas>>& canvases) {
    if (!UpToDate()) Rebuild(canvases);
    return targets_;
}

// Under a rect transform, or holding one below (a canvas's object has one):
// the change may move, show or hide what a tree lays out, or which canvas is
// a root. What is marked for removal is still found, as the engine reports
// it first.
void RaycastList::OnHierarchyChanged(const Transform& changed, const Transform* formerParent) {
    auto inTree = [](const Transform* t) { return t && t->gameObject().GetComponentInParent<RectTransform>(); };
    if (inTree(&changed) || inTree(formerParent) || changed.gameObject().GetComponentInChildren<RectTransform>(true))
        Invalidate();
}

RaycastList::Layout RaycastList::LayoutOf(const RectTransform* rect) {
    if (!rect) return {};
    return {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
}

RaycastList::CanvasSeen RaycastList::Seen(const Canvas& canvas) {
    CanvasSeen seen{&canvas, canvas.renderMode, 0, {}, false};
    // A world canvas takes no hits whatever else it is; it matters again
    // only once its mode changes.
    if (canvas.isScreenSpace()) {
        seen.sortingOrder = canvas.sortingOrder;
        seen.referenceResolution = canvas.referenceResolution;
        seen.on = canvas.isActiveAndEnabled();
    }
    return seen;
}

bool RaycastList::UpToDate() const {
    return builtAt_ == generation_ && Screen::width() == screenWidth_ && Screen::height() == screenHeight_ &&
           CanvasesUnchanged() && ElementsUnchanged();
}

bool RaycastList::CanvasesUnchanged() const {
    for (const CanvasSeen& seen : canvases_) {
        const Canvas& canvas = *seen.canvas;
        if (canvas.renderMode != seen.mode) return false;
        if (canvas.isScreenSpace() &&
            (canvas.sortingOrder != seen.sortingOrder || canvas.referenceResolution != seen.referenceResolution ||
             canvas.isActiveAndEnabled() != seen.on))
            return false;
    }
    return true;
}

bool RaycastList::ElementsUnchanged() const {
    for (const NodeSeen& node : nodes_)
        if (LayoutOf(node.rect) != node.layout || node.transform->localScale() != node.scale ||
            (node.mask && node.mask->enabled() != node.maskOn))
            return false;
    for (const GraphicSeen& seen : graphics_)
        if (seen.graphic->enabled() != seen.enabled || seen.graphic->raycastTarget != seen.target) return false;
    return true;
}

void RaycastList::Rebuild(const std::vector<Ref<Canvas>>& canvases) {
    builtAt_ = generation_;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    canvases_.clear();
    nodes_.clear();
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
    const std::size_t targetsBefore = targets_.size();
    const Rect rect = ctx.placement.canvasRect();
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic) continue;
        // The walk reaches active objects only: enabled is active and enabled.
        graphics_.push_back({graphic, graphic->enabled(), graphic->raycastTarget});
        if (graphic->enabled() && graphic->raycastTarget)
            targets_.push_back({graphic, canvas.CanvasToScreenRect(rect), ctx.clipped,
                                canvas.CanvasToScreenRect(ctx.clip)});
    }
    tree_walk::ClipBelow(object, rect, ctx.clipped, ctx.clip);
    tree_walk::ForEachPlacedChild(object, ctx.placement,
                                  [&](const GameObject& go, const Transform&, const Placement& placement) {
                                      Context inner = ctx;
                                      inner.placement = placement;
                                      Visit(canvas, go, inner);
                                  });
    // Only a node that places or clips a target is watched: moving, scaling or masking anything else
    // changes no hit, and what could make it matter (a graphic turned into a target, a child switched
    // on or added) is seen through the graphics' flags and the generation.
    if (targets_.size() == targetsBefore) return;
    const auto* own = object.GetComponent<RectTransform>();
    const auto* mask = object.GetComponent<RectMask>();
    nodes_.push_back({own, LayoutOf(own), &object.transform(), object.transform().localScale(), mask,
                      mask && mask->enabled()});
}

}  // namespace engine::ui
