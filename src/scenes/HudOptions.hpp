#pragma once
// The options screen (OptionsPanel) on a screen canvas of its own, above
// every panel; the menu and the game scene build the same one, hidden.
#include "engine/math/Math.hpp"

class OptionsPanel;

class HudOptions {
public:
    static constexpr engine::Vec2 kPanelSize{1160, 560};
    // Above the pause panel (40) and the first-run panels.
    static constexpr int kSortingOrder = 60;

    static OptionsPanel& Build();
};
