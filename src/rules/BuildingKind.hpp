#pragma once
// The facts of every building kind, one constexpr row each, in the order of
// the kinds' values: the save name, the build menu's texts, price and quick
// key, the footprint, the level columns (or the fixed hit points of a kind
// that cannot be upgraded) and what it fights with. A new kind is an
// enumerator, a case of IsBuildingType and a row here, and a look in the
// scene configuration; the build fails until all four are there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Math.hpp"
#include "rules/KindTable.hpp"
#include "rules/LevelTable.hpp"
#include "rules/MixedPrice.hpp"

namespace rules {

enum class BuildingType : std::int32_t {
    CASTLE = 0,
    LUMBER = 1,
    CRYSTAL_MINE = 2,
    BALLISTA_TOWER = 3,
    CANNON_TOWER = 4,
    WIZARD_TOWER = 5,
    BARRACK = 6,
    GREAT_HALL = 7,
};

// Every enumerator is a case here, so that -Wswitch stops the build at a
// kind not listed yet; the count of kinds, and with it the check that each
// kind has its row, follows from this list.
constexpr bool IsBuildingType(BuildingType kind) {
    switch (kind) {
        case BuildingType::CASTLE:
        case BuildingType::LUMBER:
        case BuildingType::CRYSTAL_MINE:
        case BuildingType::BALLISTA_TOWER:
        case BuildingType::CANNON_TOWER:
        case BuildingType::WIZARD_TOWER:
        case BuildingType::BARRACK:
        case BuildingType::GREAT_HALL: return true;
    }
    return false;
}

inline constexpr int kBuildingTypeCount = CountKinds(IsBuildingType);

// A building snaps to the tile under the pointer plus tileOffset; the tiles
// touched by the circle of placingRadius around its position are the ones it
// covers (tile colliders are one unit square).
struct Footprint {
    engine::Vec2 tileOffset;
    float placingRadius;
    engine::Vec2 size;  // for drawing, in tiles
};
inline constexpr Footprint kOneTile{{0, 0}, 0.3f, {1, 1}};
inline constexpr Footprint kTwoByOne{{0.5f, 0}, 0.4f, {2, 1}};
inline constexpr Footprint kTwoByTwo{{0.5f, 0.5f}, 0.4f, {2, 2}};

// What a level sets besides the hit points: a tower's damage, a mill's or a
// mine's production per cycle, the damage of a barrack's soldiers.
enum class SecondStat { Damage, WoodPerCycle, CrystalsPerCycle, SoldierDamage };

struct LevelColumns {
    LevelTable::Stats hp;
    LevelTable::Stats second;
    LevelTable::Prices price;  // of going from a level to the next
    SecondStat secondStat;
};

// What a building fights with, once placed.
enum class Weapon { None, Bolts, Cannonballs, Beams, Soldiers };

struct TowerTuning {
    float rangeRadius = 0;
    float fireRate = 0;  // volleys per second
};

struct BuildingKind {
    BuildingType type;
    std::string_view saveName;  // the enumerator's name: saved records carry it
    const char* menuName;
    const char* description;
    MixedPrice buildPrice;  // the first one; each one placed raises it
    int quickDigit;         // the number key that picks it up
    Footprint footprint;
    std::optional<LevelColumns> levels;  // none: it keeps fixedHitPoints and cannot be upgraded
    float fixedHitPoints;
    Weapon weapon;
    TowerTuning tower;
};

// In tutorial order, which is also the kinds' order: castle, lumber mill,
// crystal mine first. A new player can afford the first three at once from
// the starting 150 wood and 150 crystals, and the first tower early on day 1.
inline constexpr std::array<BuildingKind, kBuildingTypeCount> kBuildingKinds{{
    {BuildingType::CASTLE, "CASTLE", "Castle", "Your seat. If it falls, the game is over. Only one can stand.", {30, 20},
     1, kTwoByTwo, std::nullopt, 500, Weapon::None, {}},
    {BuildingType::LUMBER, "LUMBER", "Lumber mill", "Produces wood. Must stand next to trees (the green area).", {50, 30},
     2, kOneTile,
     LevelColumns{{50, 75, 100, 125, 150, 200, 250},
                  {10, 15, 25, 35, 50, 65, 80},
                  {{{0, 100}, {0, 150}, {0, 250}, {0, 500}, {0, 900}, {0, 1300}, {0, 2000}}},
                  SecondStat::WoodPerCycle},
     0, Weapon::None, {}},
    {BuildingType::CRYSTAL_MINE, "CRYSTAL_MINE", "Crystal mine",
     "Produces crystals. Must stand next to a crystal deposit (the green area).", {50, 30}, 3, kOneTile,
     LevelColumns{{100, 150, 200, 225, 275, 325, 400},
                  {10, 15, 25, 35, 50, 65, 80},
                  {{{100, 0}, {200, 0}, {400, 0}, {750, 0}, {1000, 0}, {1300, 0}, {2000, 0}}},
                  SecondStat::CrystalsPerCycle},
     0, Weapon::None, {}},
    {BuildingType::BALLISTA_TOWER, "BALLISTA_TOWER", "Ballista", "A quick tower that shoots bolts at the nearest enemy.",
     {100, 50}, 4, kOneTile,
     LevelColumns{{50, 75, 125, 150, 200, 250, 325},
                  {3, 5, 8, 12, 18, 25, 35},
                  {{{200, 100}, {300, 150}, {400, 175}, {600, 225}, {850, 300}, {1100, 400}, {1400, 500}}},
                  SecondStat::Damage},
     0, Weapon::Bolts, {5.5f, 3.0f}},
    {BuildingType::CANNON_TOWER, "CANNON_TOWER", "Cannon tower", "A sturdy tower whose shots hit hard.", {150, 100}, 5,
     kOneTile,
     LevelColumns{{75, 100, 150, 200, 275, 350, 500},
                  {4, 7, 12, 20, 30, 40, 55},
                  {{{200, 200}, {300, 300}, {500, 500}, {700, 700}, {1000, 1000}, {1500, 1500}, {2000, 2000}}},
                  SecondStat::Damage},
     0, Weapon::Cannonballs, {4.5f, 1.0f}},
    {BuildingType::WIZARD_TOWER, "WIZARD_TOWER", "Wizard tower", "Burns enemies with a beam of magic.", {120, 180}, 6,
     kOneTile,
     LevelColumns{{50, 70, 100, 135, 170, 200, 250},
                  {3, 5, 8, 13, 21, 33, 42},
                  {{{50, 300}, {100, 400}, {150, 600}, {225, 1000}, {500, 1300}, {800, 1750}, {1000, 2000}}},
                  SecondStat::Damage},
     0, Weapon::Beams, {3.5f, 2.0f}},
    {BuildingType::BARRACK, "BARRACK", "Barrack", "Trains soldiers who fight for you.", {250, 150}, 7, kTwoByOne,
     LevelColumns{{200, 300, 450, 550, 675, 750, 900},
                  {2, 4, 8, 16, 25, 35, 55},
                  {{{500, 500}, {700, 700}, {1000, 1000}, {1250, 1250}, {1500, 1500}, {2000, 2000}, {4000, 4000}}},
                  SecondStat::SoldierDamage},
     0, Weapon::Soldiers, {}},
    {BuildingType::GREAT_HALL, "GREAT_HALL", "Great Hall", "Unlocks the global upgrades, paid in essences.", {400, 300},
     8, kTwoByTwo, std::nullopt, 300, Weapon::None, {}},
}};

static_assert(RowsFollowTheKinds(kBuildingKinds), "every building kind has its row, in the order of the kinds' values");

constexpr const BuildingKind& KindOf(BuildingType type) { return kBuildingKinds[static_cast<std::size_t>(type)]; }

}  // namespace rules
