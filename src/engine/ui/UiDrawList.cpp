/*
 * Flattens the UI trees into draw items by a depth-first walk from each root canvas. A Context
 * carries placement, summed rotation and clip down the tree, and each enabled graphic is recorded
 * with the values reached at its object. Parents are listed before their children, so children are
 * drawn over them.
 */
#include "engine/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/detail/UiTreeWalk.hpp"

namespace engine::ui {

namespace {

struct Walk {
    const Canvas& canvas;
    std::vector<UiDrawItem>& out;

    struct Context {
        Placement placement;
        float rotation = 0;
        bool clipped = false;
        Rect clip;
    };

    void Visit(const GameObject& object, Context ctx) {
        Rect rect = ctx.placement.canvasRect();
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->isActiveAndEnabled()) out.push_back(Item(*graphic, ctx, rect));
        }
        // Comes after the object's own graphics are listed, so a clip set here applies to its
        // children and not to itself.
        tree_walk::ClipBelow(object, rect, ctx.clipped, ctx.clip);
        tree_walk::ForEachPlacedChild(object, ctx.placement,
                                      [&](const GameObject& go, const Transform& child, const Placement& placement) {
                                          // A fresh copy for each child keeps one sibling's
                                          // placement and rotation out of the next. Rotations add
                                          // up: a root at 30 degrees with a child at 15 gives 45.
                                          Context inner = ctx;
                                          inner.placement = placement;
                                          inner.rotation += child.localRotation();
                                          Visit(go, inner);
                                      });
    }

    UiDrawItem Item(Graphic& graphic, const Context& ctx, Rect rect) const {
        UiDrawItem item;
        item.graphic = &graphic;
        item.canvas = &canvas;
        item.placement = ctx.placement;
        item.canvasRect = rect;
        item.rotation = ctx.rotation;
        // The absolute value keeps the density positive for a flipped element: scale factor 1.5
        // and vertical scale -2 give 3.
        item.pixelsPerUnit = canvas.scaleFactor() * std::fabs(ctx.placement.scale.y);
        item.clipped = ctx.clipped;
        item.canvasClip = ctx.clip;
        // A world canvas has no window rectangle here, so its screen fields keep their defaults.
        if (canvas.isScreenSpace()) {
            item.screenRect = canvas.CanvasToScreenRect(rect);
            item.screenClip = canvas.CanvasToScreenRect(ctx.clip);
        }
        return item;
    }
};

}  // namespace

std::vector<UiDrawItem> UiDrawList::Collect() {
    std::vector<UiDrawItem> items;
    Collect(items);
    return items;
}

// The root list is the loop thread's own and is never in use twice: the
// walk reads the tree and calls no game code.
void UiDrawList::Collect(std::vector<UiDrawItem>& items) {
    items.clear();
    static std::vector<Canvas*> roots;
    Canvas::RootCanvasesInDrawOrder(roots);
    for (const Canvas* canvas : roots) {
        Walk walk{*canvas, items};
        Walk::Context root;
        root.placement = canvas->RootPlacement();
        // Visit adds only the children's rotations, so a world canvas's own must be seeded here;
        // on a screen canvas it stays 0.
        if (!canvas->isScreenSpace()) root.rotation = canvas->transform().rotation();
        walk.Visit(canvas->gameObject(), root);
    }
}

}  // namespace engine::ui
