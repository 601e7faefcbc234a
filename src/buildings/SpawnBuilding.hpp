#pragma once
// Level table of the barrack: hit points, damage of the barrack's soldiers, and the
// price of going from a level to the next.
#include "buildings/LevelTable.hpp"

class SpawnBuilding {
public:
    static constexpr LevelTable::Stats kHp{200, 300, 450, 550, 675, 750, 900};
    static constexpr LevelTable::Stats kSoldierDamage{2, 4, 8, 16, 25, 35, 55};
    static constexpr LevelTable::Prices kPrice{{{500, 500}, {700, 700}, {1000, 1000}, {1250, 1250}, {1500, 1500}, {2000, 2000}, {4000, 4000}}};

    static constexpr std::int32_t GetHp(std::int32_t level) { return LevelTable::Stat(kHp, level); }
    static constexpr std::int32_t GetSoldierDamage(std::int32_t level) { return LevelTable::Stat(kSoldierDamage, level); }
    static constexpr MixedPrice GetPrice(std::int32_t level) { return LevelTable::Price(kPrice, level); }
};
