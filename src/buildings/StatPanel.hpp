#pragma once
// The panel a tapped building opens: its hit points and second stat now and
// at the next level, and the price of that level.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}

class StatPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> woodUpgradePriceText;
    // Its parent object is the whole upgrade-price block.
    engine::Ref<engine::ui::Text> crystalUpgradePriceText;
    engine::Ref<engine::ui::Text> stat1Current;
    engine::Ref<engine::ui::Text> stat1Next;
    engine::Ref<engine::ui::Text> stat2Current;
    engine::Ref<engine::ui::Text> stat2Next;
};
