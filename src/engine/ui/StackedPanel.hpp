#pragma once
// A panel that hides the panels under it. Placed on a root canvas: of the
// shown canvases that carry one, only the top-most (by sorting order) is
// drawn and takes the pointer and Escape; those under it wait, switched off,
// until it closes, so a panel opened over another never shows the one below
// through its backdrop.
#include <vector>

#include "engine/core/Component.hpp"

namespace engine::ui {

class StackedPanel : public Component {
public:
    StackedPanel();
    ~StackedPanel() override;
    StackedPanel(const StackedPanel&) = delete;
    StackedPanel& operator=(const StackedPanel&) = delete;

    // A shown panel lies over this one.
    bool covered() const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    int SortingOrder() const;
};

}  // namespace engine::ui
