#pragma once
// Level table of the wizard tower: hit points, damage of its beam, and the
// price of going from a level to the next.
#include "buildings/LevelTable.hpp"

class WizardTowerBuilding {
public:
    static constexpr LevelTable::Stats kHp{50, 70, 100, 135, 170, 200, 250};
    static constexpr LevelTable::Stats kDamage{3, 5, 8, 13, 21, 33, 42};
    static constexpr LevelTable::Prices kPrice{{{50, 300}, {100, 400}, {150, 600}, {225, 1000}, {500, 1300}, {800, 1750}, {1000, 2000}}};

    static constexpr std::int32_t GetHp(std::int32_t level) { return LevelTable::Stat(kHp, level); }
    static constexpr std::int32_t GetDamage(std::int32_t level) { return LevelTable::Stat(kDamage, level); }
    static constexpr MixedPrice GetPrice(std::int32_t level) { return LevelTable::Price(kPrice, level); }
};
