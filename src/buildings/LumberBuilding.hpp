#pragma once
// Level table of the lumber mill (upgraded with crystals only): hit points, wood produced per cycle, and the
// price of going from a level to the next.
#include "buildings/LevelTable.hpp"

class LumberBuilding {
public:
    static constexpr LevelTable::Stats kHp{50, 75, 100, 125, 150, 200, 250};
    static constexpr LevelTable::Stats kProductionAmount{10, 15, 25, 35, 50, 65, 80};
    static constexpr LevelTable::Prices kPrice{{{0, 100}, {0, 150}, {0, 250}, {0, 500}, {0, 900}, {0, 1300}, {0, 2000}}};

    static constexpr std::int32_t GetHp(std::int32_t level) { return LevelTable::Stat(kHp, level); }
    static constexpr std::int32_t GetProductionAmount(std::int32_t level) { return LevelTable::Stat(kProductionAmount, level); }
    static constexpr MixedPrice GetPrice(std::int32_t level) { return LevelTable::Price(kPrice, level); }
};
