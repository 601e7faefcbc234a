#pragma once
// Level table of the crystal mine (upgraded with wood only): hit points, crystals produced per cycle, and the
// price of going from a level to the next.
#include "rules/BuildingKind.hpp"
#include "rules/LevelTable.hpp"

class CrystalBuilding {
public:
    // Its columns are those of its row among the building kinds.
    static constexpr const rules::LevelColumns& kLevels = *rules::KindOf(rules::BuildingType::CRYSTAL_MINE).levels;

    static constexpr std::int32_t GetHp(std::int32_t level) { return LevelTable::Stat(kLevels.hp, level); }
    static constexpr std::int32_t GetProductionAmount(std::int32_t level) { return LevelTable::Stat(kLevels.second, level); }
    static constexpr MixedPrice GetPrice(std::int32_t level) { return LevelTable::Price(kLevels.price, level); }
};
