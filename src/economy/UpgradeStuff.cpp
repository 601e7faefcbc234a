/*
 * Formats an upgrade's state into its row of labels; a label that is not set is skipped.
 */
#include "economy/UpgradeStuff.hpp"

#include <cmath>

#include "engine/ui/Text.hpp"

namespace {
void Write(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

void UpgradeStuff::ShowLevelAndPrice() const {
    Write(lvlText, std::to_string(level) + "/" + std::to_string(maxLevel));
    // Rounds to the nearest whole number, halves away from zero: 99.5 is shown as 100.
    Write(priceText, std::to_string(static_cast<std::int64_t>(std::lround(basePrice))));
}

void UpgradeStuff::ShowValues(const std::string& current, const std::string& next) const {
    Write(currentValueText, current);
    Write(nextValueText, next);
}
