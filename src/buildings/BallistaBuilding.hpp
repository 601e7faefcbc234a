#pragma once
// Level table of the ballista tower: hit points, damage of one shot, and the
// price of going from a level to the next.
#include "buildings/LevelTable.hpp"

class BallistaBuilding {
public:
    static constexpr LevelTable::Stats kHp{50, 75, 125, 150, 200, 250, 325};
    static constexpr LevelTable::Stats kDamage{3, 5, 8, 12, 18, 25, 35};
    static constexpr LevelTable::Prices kPrice{{{200, 100}, {300, 150}, {400, 175}, {600, 225}, {850, 300}, {1100, 400}, {1400, 500}}};

    static constexpr std::int32_t GetHp(std::int32_t level) { return LevelTable::Stat(kHp, level); }
    static constexpr std::int32_t GetDamage(std::int32_t level) { return LevelTable::Stat(kDamage, level); }
    static constexpr MixedPrice GetPrice(std::int32_t level) { return LevelTable::Price(kPrice, level); }
};
