#pragma once
// Level table of the cannon tower: hit points, damage of one shot, and the
// price of going from a level to the next.
#include "buildings/LevelTable.hpp"

class CannonBuilding {
public:
    static constexpr LevelTable::Stats kHp{75, 100, 150, 200, 275, 350, 500};
    static constexpr LevelTable::Stats kDamage{4, 7, 12, 20, 30, 40, 55};
    static constexpr LevelTable::Prices kPrice{{{200, 200}, {300, 300}, {500, 500}, {700, 700}, {1000, 1000}, {1500, 1500}, {2000, 2000}}};

    static constexpr std::int32_t GetHp(std::int32_t level) { return LevelTable::Stat(kHp, level); }
    static constexpr std::int32_t GetDamage(std::int32_t level) { return LevelTable::Stat(kDamage, level); }
    static constexpr MixedPrice GetPrice(std::int32_t level) { return LevelTable::Price(kPrice, level); }
};
