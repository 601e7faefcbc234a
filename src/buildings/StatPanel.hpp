#pragma once
// The panel a tapped building opens beside it: its hit points and second
// stat now and at the next level, and the price of that level.
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

class StatPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> woodUpgradePriceText;
    // Its parent object is the whole upgrade-price block.
    engine::Ref<engine::ui::Text> crystalUpgradePriceText;
    engine::Ref<engine::ui::Text> stat1Current;
    // The full hit points, beside the current ones.
    engine::Ref<engine::ui::Text> stat1Max;
    engine::Ref<engine::ui::Text> stat1Next;
    engine::Ref<engine::ui::Text> stat2Current;
    engine::Ref<engine::ui::Text> stat2Next;
    // Buys the next level (the bot presses it as a player would).
    engine::Ref<engine::ui::Button> upgradeButton;
    // The box that moves; the component sits on its screen canvas.
    engine::Ref<engine::ui::RectTransform> panel;

    // Puts the box beside a world point (its right, else its left), wholly
    // inside the window.
    void PlaceBeside(engine::Vec2 world);

    static constexpr float kGap = 36;     // canvas units between the point and the box
    static constexpr float kMargin = 8;   // kept free at the window's edges
};
