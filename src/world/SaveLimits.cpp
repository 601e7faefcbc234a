/*
 * Checks loaded buildings and player positions against the level table and the map; both position
 * tests share OnMap and differ only in the margin.
 */
#include "world/SaveLimits.hpp"

#include <cmath>

#include "rules/LevelTable.hpp"

std::string SaveLimits::Refusal(const SavedBuilding& building) const {
    if (building.level < 1 || building.level > LevelTable::kTopLevel) {
        return "level " + std::to_string(building.level) + " is not in the level table";
    }
    // Negated so that NaN is refused too.
    if (!(building.health > 0)) return "a building without hit points";
    if (!OnMap(building.position, 0)) return "a position off the map";
    return {};
}

bool SaveLimits::HoldsPlayerAt(engine::Vec2 position) const { return OnMap(position, kPlayerMargin); }

bool SaveLimits::OnMap(engine::Vec2 position, float margin) const {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
    // A margin of 16 widens a 20-unit map to 52.
    engine::Rect area{map.x - margin, map.y - margin, map.w + 2 * margin, map.h + 2 * margin};
    return area.Contains(position);
}
