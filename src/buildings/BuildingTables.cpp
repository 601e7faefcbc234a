/*
 * Answers level questions for a building kind by first picking that kind's columns and then
 * reading one of them through LevelTable. Every lookup goes through ColumnsOf, so for a given kind
 * either all of them give a value or none does, and callers may rely on one to dereference
 * another.
 */
#include "buildings/BuildingTables.hpp"

#include "buildings/BallistaBuilding.hpp"
#include "buildings/CannonBuilding.hpp"
#include "buildings/CrystalBuilding.hpp"
#include "buildings/LumberBuilding.hpp"
#include "buildings/SpawnBuilding.hpp"
#include "buildings/WizardTowerBuilding.hpp"

namespace {
// The pointers refer to static tables, so a copy of this struct stays valid for the whole run.
struct Columns {
    const LevelTable::Stats* hp;
    const LevelTable::Stats* second;
    const LevelTable::Prices* price;
};

std::optional<Columns> ColumnsOf(GameManager::BuildingType kind) {
    using K = GameManager::BuildingType;
    // Without a default label, the compiler can warn when a new kind is not listed.
    switch (kind) {
        case K::BALLISTA_TOWER: return Columns{&BallistaBuilding::kHp, &BallistaBuilding::kDamage, &BallistaBuilding::kPrice};
        case K::CANNON_TOWER: return Columns{&CannonBuilding::kHp, &CannonBuilding::kDamage, &CannonBuilding::kPrice};
        case K::WIZARD_TOWER:
            return Columns{&WizardTowerBuilding::kHp, &WizardTowerBuilding::kDamage, &WizardTowerBuilding::kPrice};
        case K::LUMBER:
            return Columns{&LumberBuilding::kHp, &LumberBuilding::kProductionAmount, &LumberBuilding::kPrice};
        case K::CRYSTAL_MINE:
            return Columns{&CrystalBuilding::kHp, &CrystalBuilding::kProductionAmount, &CrystalBuilding::kPrice};
        case K::BARRACK: return Columns{&SpawnBuilding::kHp, &SpawnBuilding::kSoldierDamage, &SpawnBuilding::kPrice};
        // These kinds leave the switch and give an empty result, as does a value outside the
        // enumeration.
        case K::CASTLE:
        case K::GREAT_HALL: break;
    }
    return std::nullopt;
}
}  // namespace

bool BuildingTables::HasTable(Kind kind) { return ColumnsOf(kind).has_value(); }

std::optional<std::int32_t> BuildingTables::GetHp(Kind kind, std::int32_t level) {
    auto columns = ColumnsOf(kind);
    if (!columns) return std::nullopt;
    // A ballista at level 2 reads entry 1, which is 75.
    return LevelTable::Stat(*columns->hp, level);
}

std::optional<std::int32_t> BuildingTables::GetSecondStat(Kind kind, std::int32_t level) {
    auto columns = ColumnsOf(kind);
    if (!columns) return std::nullopt;
    return LevelTable::Stat(*columns->second, level);
}

std::optional<MixedPrice> BuildingTables::GetPrice(Kind kind, std::int32_t level) {
    auto columns = ColumnsOf(kind);
    if (!columns) return std::nullopt;
    return LevelTable::Price(*columns->price, level);
}
