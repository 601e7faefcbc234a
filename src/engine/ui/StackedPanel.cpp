#include "engine/ui/StackedPanel.hpp"

#include <algorithm>

#include "engine/ui/Canvas.hpp"

namespace engine::ui {

namespace {

// Every panel alive, shown or not: a panel must see the ones over it.
std::vector<const StackedPanel*>& Panels() {
    static std::vector<const StackedPanel*> panels;
    return panels;
}

}  // namespace

StackedPanel::StackedPanel() { Panels().push_back(this); }

StackedPanel::~StackedPanel() { std::erase(Panels(), this); }

int StackedPanel::SortingOrder() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

bool StackedPanel::covered() const {
    const int order = SortingOrder();
    return std::ranges::any_of(Panels(), [this, order](const StackedPanel* other) {
        return other != this && other->isActiveAndEnabled() && other->SortingOrder() > order;
    });
}

void StackedPanel::OnEnable() { LateUpdate(); }

// After every Update, so a panel opened or closed in this frame is drawn right.
void StackedPanel::LateUpdate() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const bool shown = !covered();
    if (canvas->enabled() != shown) canvas->SetEnabled(shown);
}

}  // namespace engine::ui
