#include "engine/render/RenderQueue.hpp"

#include <algorithm>
#include <tuple>

#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

std::vector<WorldDrawable> RenderQueue::Collect(const std::vector<Component*>& components) {
    std::vector<WorldDrawable> out;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
            out.push_back({s->sortingLayer, s->sortingOrder, i, s, nullptr});
        } else if (auto* l = dynamic_cast<const LineRenderer*>(c)) {
            out.push_back({l->sortingLayer, l->sortingOrder, i, nullptr, l});
        } else if (auto* cv = dynamic_cast<const ui::Canvas*>(c); cv && !cv->isScreenSpace() && cv->isRootCanvas()) {
            out.push_back({cv->sortingLayer, cv->sortingOrder, i, nullptr, nullptr, cv});
        }
    }
    Sort(out);
    return out;
}

void RenderQueue::Sort(std::vector<WorldDrawable>& drawables) {
    std::sort(drawables.begin(), drawables.end(), [](const WorldDrawable& a, const WorldDrawable& b) {
        return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
    });
}

}  // namespace engine
