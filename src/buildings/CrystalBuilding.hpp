#pragma once
// Level table of the crystal mine (upgraded with wood only): hit points, crystals produced per cycle, and the
// price of going from a level to the next.
#include "buildings/LevelTable.hpp"

class CrystalBuilding {
public:
    static constexpr LevelTable::Stats kHp{100, 150, 200, 225, 275, 325, 400};
    static constexpr LevelTable::Stats kProductionAmount{10, 15, 25, 35, 50, 65, 80};
    static constexpr LevelTable::Prices kPrice{{{100, 0}, {200, 0}, {400, 0}, {750, 0}, {1000, 0}, {1300, 0}, {2000, 0}}};

    static constexpr std::int32_t GetHp(std::int32_t level) { return LevelTable::Stat(kHp, level); }
    static constexpr std::int32_t GetProductionAmount(std::int32_t level) { return LevelTable::Stat(kProductionAmount, level); }
    static constexpr MixedPrice GetPrice(std::int32_t level) { return LevelTable::Price(kPrice, level); }
};
