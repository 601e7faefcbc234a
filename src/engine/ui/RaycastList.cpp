#include "engine/ui/RaycastList.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RaycastHold.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/detail/UiTreeWalk.hpp"

namespace engine::ui {

namespace {

// A canvas on the object, one marked for removal too: its tree is walked
// until it is gone.
const Canvas* CanvasOn(const GameObject& object) {
    for (const auto& component : object.components())
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) return canvas;
    return nullptr;
}

// The top-most canvas on or above an object roots the tree it is in, and only
// a screen root's tree is walked.
bool InScreenTree(const Transform& from) {
    const Canvas* top = nullptr;
    for (const Transform* t = &from; t; t = t->parent())
        if (const Canvas* canvas = CanvasOn(t->gameObject())) top = canvas;
    return top && top->isScreenSpace();
}

// Moved, shown or hidden, such a subtree may add, drop or cover a root.
bool HoldsScreenCanvas(const Transform& t) {
    if (const Canvas* canvas = CanvasOn(t.gameObject()); canvas && canvas->isScreenSpace()) return true;
    return std::ranges::any_of(t.children(), [](const Transform* child) { return HoldsScreenCanvas(*child); });
}

// A subtree without a canvas and without a graphic that takes hits adds, drops,
// places or covers no hit wherever it goes (the night's damage figures, shown
// and hidden all the time).
bool HoldsHitSource(const Transform& t) {
    for (const auto& component : t.gameObject().components()) {
        if (dynamic_cast<const Canvas*>(component.get())) return true;
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget)
            return true;
    }
    return std::ranges::any_of(t.children(), [](const Transform* child) { return HoldsHitSource(*child); });
}

bool TakesHits(const Component& element) {
    const auto* graphic = dynamic_cast<const Graphic*>(&element);
    return !graphic || graphic->raycastTarget;
}

template <class T>
void EraseOne(std::vector<T>& list, auto matches) {
    if (auto it = std::ranges::find_if(list, matches); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

}  // namespace

void TellRaycastLists(std::uint64_t watchedAt) { RaycastList::Changed(watchedAt); }

RaycastList::RaycastList() {
    Transform::hierarchyListener = &OnHierarchyChanged;
    lists_.push_back(this);
}

RaycastList::~RaycastList() {
    std::erase(lists_, this);
    if (lists_.empty()) made_.clear();
}

const std::vector<RaycastTarget>& RaycastList::Targets(const std::vector<Ref<Canvas>>& canvases) {
    SettleMade();
    if (!UpToDate()) Rebuild(canvases);
    return targets_;
}

void RaycastList::Made(const Component& element) {
    if (!lists_.empty()) made_.push_back(&element);
}

void RaycastList::Removed(const RaycastHold& hold) {
    if (hold.heldAt_ == generation_) return Invalidate();
    // Made (or switched on) and gone before a read: it was never walked.
    std::erase(made_, &hold.element_);
}

void RaycastList::CanvasMade(const Canvas& canvas) { madeCanvases_.push_back(&canvas); }

void RaycastList::CanvasRemoved(const Canvas& canvas) {
    for (RaycastList* list : lists_) list->Forget(canvas);
}

void RaycastList::Forget(const Canvas& canvas) {
    std::erase(madeCanvases_, &canvas);
    const std::size_t screens = screenCanvases_.size();
    EraseOne(screenCanvases_, [&](const CanvasSeen& seen) { return seen.canvas == &canvas; });
    if (screenCanvases_.size() != screens) Invalidate();
}

void RaycastList::SettleMade() {
    for (const Component* element : made_) {
        if (!InScreenTree(element->transform())) continue;
        if (TakesHits(*element))
            Invalidate();
        else
            Watch(static_cast<const Graphic&>(*element));
    }
    made_.clear();
    for (const Canvas* canvas : madeCanvases_) {
        if (InScreenTree(canvas->transform())) Invalidate();
        Watch(*canvas);
    }
    madeCanvases_.clear();
}

// Under a screen root, or holding one below (a canvas's object is in its own
// tree): the change may move, show or hide what a tree lays out, or which
// canvas is a root. What is marked for removal is still found, as the engine
// reports it first.
void RaycastList::OnHierarchyChanged(const Transform& changed, const Transform* formerParent) {
    if (HoldsScreenCanvas(changed)) return Invalidate();
    if (!InScreenTree(changed) && !(formerParent && InScreenTree(*formerParent))) return;
    if (HoldsHitSource(changed))
        Invalidate();
    else
        WatchGraphicsBelow(changed);
}

// A graphic that takes no hits is not held: only its flag is watched, so that
// making it a target rebuilds the lists of the current generation.
void RaycastList::Watch(const Graphic& graphic) { graphic.raycastTarget.watchedAt_ = generation_; }

void RaycastList::WatchGraphicsBelow(const Transform& t) {
    for (const auto& component : t.gameObject().components())
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) Watch(*graphic);
    for (const Transform* child : t.children()) WatchGraphicsBelow(*child);
}

RaycastList::Layout RaycastList::LayoutOf(const RectTransform* rect) {
    if (!rect) return {};
    return {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
}

RaycastList::CanvasSeen RaycastList::Seen(const Canvas& canvas) {
    return {&canvas, canvas.sortingOrder, canvas.scaleFactor(), canvas.isActiveAndEnabled()};
}

// A world canvas takes no hits whatever else it is; it matters again only
// once its mode changes, which the mode tells.
void RaycastList::Watch(const Canvas& canvas) {
    canvas.renderMode.watchedAt_ = builtAt_;
    if (canvas.isScreenSpace()) screenCanvases_.push_back(Seen(canvas));
}

bool RaycastList::UpToDate() const {
    return builtAt_ == generation_ && Screen::width() == screenWidth_ && Screen::height() == screenHeight_ &&
           CanvasesUnchanged() && ElementsUnchanged();
}

// A canvas that was off places nothing whatever its order and scale: only
// its switching on matters (every building's hidden stat panel is one).
bool RaycastList::CanvasesUnchanged() const {
    for (const CanvasSeen& seen : screenCanvases_) {
        const Canvas& canvas = *seen.canvas;
        if (canvas.isActiveAndEnabled() != seen.on) return false;
        if (seen.on && (canvas.sortingOrder != seen.sortingOrder || canvas.scaleFactor() != seen.scaleFactor))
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
        if (seen.graphic->enabled() != seen.enabled) return false;
    return true;
}

void RaycastList::Rebuild(const std::vector<Ref<Canvas>>& canvases) {
    builtAt_ = generation_;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    madeCanvases_.clear();
    screenCanvases_.clear();
    nodes_.clear();
    graphics_.clear();
    targets_.clear();
    for (const Ref<Canvas>& canvas : canvases)
        if (canvas) Watch(*canvas);
    Canvas::RootCanvasesInDrawOrder(roots_);
    for (const Canvas* canvas : roots_) {
        if (!canvas->isScreenSpace()) continue;
        Context root;
        root.placement = canvas->RootPlacement();
        Visit(*canvas, canvas->gameObject(), root);
    }
}

// The walk of the draw list, cut down to what a hit test reads: rotation is
// drawn but not hit-tested. What the list keeps a pointer to is marked held,
// so that its removal rebuilds the list.
void RaycastList::Visit(const Canvas& canvas, const GameObject& object, Context ctx) {
    const std::size_t targetsBefore = targets_.size();
    const Rect rect = ctx.placement.canvasRect();
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic) continue;
        graphic->raycastTarget.watchedAt_ = builtAt_;
        // Until the engine wakes a graphic (while objects are being built), switching it on or off
        // reaches no hook, so only a comparison on every read sees it.
        if (!graphic->awake_) {
            graphic->hold_.heldAt_ = builtAt_;
            graphics_.push_back({graphic, graphic->enabled()});
        }
        // The walk reaches active objects only: enabled is active and enabled.
        if (graphic->enabled() && graphic->raycastTarget) {
            graphic->hold_.heldAt_ = builtAt_;
            targets_.push_back({graphic, canvas.CanvasToScreenRect(rect), ctx.clipped,
                                canvas.CanvasToScreenRect(ctx.clip)});
        }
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
    if (own) own->hold_.heldAt_ = builtAt_;
    if (mask) mask->hold_.heldAt_ = builtAt_;
    nodes_.push_back({own, LayoutOf(own), &object.transform(), object.transform().localScale(), mask,
                      mask && mask->enabled()});
}

}  // namespace engine::ui
