#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RaycastList.hpp"
#include "engine/ui/detail/Tweener.hpp"

namespace engine::ui {

Canvas::~Canvas() { RaycastList::CanvasRemoved(*this); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    // Both systems exist before the first frame: a system made while the
    // frame loop walks the systems would join that walk mid-way.
    EventSystem::current().AddCanvas(*this);
    Application::Current().GetSystem<Tweener>();
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = gameObject().transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

namespace {
float& InterfaceScale() {
    static float scale = 1;
    return scale;
}
}  // namespace

void Canvas::SetInterfaceScale(float scale) { InterfaceScale() = std::clamp(scale, kInterfaceScaleMin, kInterfaceScaleMax); }

float Canvas::interfaceScale() { return InterfaceScale(); }

float Canvas::scaleFactor() const {
    if (!isScreenSpace() || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float fitted = std::min(w / referenceResolution.x, h / referenceResolution.y);
    float scale = fitted * InterfaceScale();
    // Growing stops where the layout's room runs out; shrinking never does.
    if (minimumSize.x > 0 && minimumSize.y > 0 && scale > fitted)
        scale = std::max(fitted, std::min(scale, std::min(w / minimumSize.x, h / minimumSize.y)));
    return scale > 0 ? scale : 1;
}

Vec2 Canvas::size() const {
    if (isScreenSpace()) {
        float s = scaleFactor();
        return {Screen::width() / s, Screen::height() / s};
    }
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->sizeDelta : Vec2{100, 100};
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    float s = scaleFactor();
    return {screen.x / s, (static_cast<float>(Screen::height()) - screen.y) / s};
}

Rect Canvas::CanvasToScreenRect(Rect r) const {
    float s = scaleFactor();
    return {r.x * s, static_cast<float>(Screen::height()) - (r.y + r.h) * s, r.w * s, r.h * s};
}

Placement Canvas::RootPlacement() const {
    const auto* rt = GetComponent<RectTransform>();
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    Vec2 sz = size();
    Placement p;
    p.canvas = const_cast<Canvas*>(this);
    p.local = {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
    if (isScreenSpace()) {
        p.origin = {pivot.x * sz.x, pivot.y * sz.y};
    } else {
        p.origin = transform().position();
        p.scale = transform().lossyScale();
    }
    return p;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) {
    EventSystem::current().ActiveCanvases(roots);
    std::erase_if(roots, [](const Canvas* c) { return !c->isRootCanvas(); });
    // Stable without std::stable_sort's scratch buffer, which is heap memory every frame: each canvas
    // goes after the last one of its order already placed. The list comes nearly sorted (creation
    // order), so few canvases move.
    auto byOrder = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
    for (auto it = roots.begin(); it != roots.end(); ++it)
        std::rotate(std::upper_bound(roots.begin(), it, *it, byOrder), it, it + 1);
}

}  // namespace engine::ui
