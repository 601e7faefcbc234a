#pragma once
// One global upgrade bought with essences: its level, the price of the next
// level, the effect value other behaviours read (`bonus`) and the four labels
// of its row in the upgrade window. The formulas belong to Upgrades; this
// holds the state and writes the labels.
#include <cstdint>
#include <string>

#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}

class UpgradeStuff {
public:
    engine::Ref<engine::ui::Text> lvlText;
    engine::Ref<engine::ui::Text> priceText;
    engine::Ref<engine::ui::Text> currentValueText;
    engine::Ref<engine::ui::Text> nextValueText;
    float basePrice = 0;
    std::int32_t level = 0;
    std::int32_t maxLevel = 0;
    std::int32_t bonus = 0;

    // "level/maxLevel" and the price as a whole number.
    void ShowLevelAndPrice() const;
    void ShowValues(const std::string& current, const std::string& next) const;
};
