/*
 * Checks the level tables of the buildings, both through the static getters of single building
 * classes and through BuildingTables, which picks the table by kind. Levels run from 1 to 7; stats
 * and prices treat a level outside that range differently. Kinds without a table answer with a
 * result that tests false.
 */
#include <gtest/gtest.h>

#include "buildings/BallistaBuilding.hpp"
#include "buildings/BuildingTables.hpp"
#include "buildings/CrystalBuilding.hpp"
#include "buildings/LumberBuilding.hpp"
#include "buildings/SpawnBuilding.hpp"
#include "world/GameManager.hpp"

namespace {
using Kind = GameManager::BuildingType;

// Zero, negative and too large levels all read the level 7 stat, such as 325 hit points for the
// ballista, but a price of 0 and 0. A caller therefore cannot tell from the price alone that the
// level was out of range.
TEST(BuildingTables, LevelsOutsideOneToSevenReadTheTopStatAndAFreePrice) {
    for (int level : {0, -3, 8, 1000}) {
        EXPECT_EQ(BallistaBuilding::GetHp(level), 325) << level;
        EXPECT_EQ(BallistaBuilding::GetDamage(level), 35) << level;
        EXPECT_EQ(SpawnBuilding::GetSoldierDamage(level), 55) << level;
        EXPECT_EQ(BallistaBuilding::GetPrice(level), (MixedPrice{0, 0})) << level;
    }
    // The top level itself still has a real price, so the free price starts at level 8.
    EXPECT_EQ(BallistaBuilding::GetPrice(7), (MixedPrice{1400, 500}));
}

TEST(BuildingTables, MillsAreUpgradedWithCrystalsOnlyAndMinesWithWoodOnly) {
    for (int level = 1; level <= 7; ++level) {
        EXPECT_EQ(LumberBuilding::GetPrice(level).woodPrice, 0) << level;
        EXPECT_GT(LumberBuilding::GetPrice(level).crystalPrice, 0) << level;
        EXPECT_GT(CrystalBuilding::GetPrice(level).woodPrice, 0) << level;
        EXPECT_EQ(CrystalBuilding::GetPrice(level).crystalPrice, 0) << level;
    }
}

TEST(BuildingTables, EachKindReadsItsOwnTable) {
    struct Row {
        Kind kind;
        int hpAt3, secondAt3;
        MixedPrice priceAt3;
    };
    // Level 3 of each kind in one row. Some numbers recur, such as 100 hit points or a second stat
    // of 8, but no two rows agree in every column, so a kind wired to another's table fails at
    // least one check.
    const Row rows[] = {
        {Kind::BALLISTA_TOWER, 125, 8, {400, 175}}, {Kind::CANNON_TOWER, 150, 12, {500, 500}},
        {Kind::WIZARD_TOWER, 100, 8, {150, 600}},   {Kind::LUMBER, 100, 25, {0, 250}},
        {Kind::CRYSTAL_MINE, 200, 25, {400, 0}},    {Kind::BARRACK, 450, 8, {1000, 1000}},
    };
    for (const Row& row : rows) {
        // Adds the kind's name to a failure, which would otherwise show just the numbers.
        SCOPED_TRACE(std::string(GameManager::NameOf(row.kind)));
        EXPECT_EQ(BuildingTables::GetHp(row.kind, 3), row.hpAt3);
        EXPECT_EQ(BuildingTables::GetSecondStat(row.kind, 3), row.secondAt3);
        EXPECT_EQ(BuildingTables::GetPrice(row.kind, 3), row.priceAt3);
    }
}

TEST(BuildingTables, TheCastleAndTheGreatHallHaveNoTable) {
    for (Kind kind : {Kind::CASTLE, Kind::GREAT_HALL}) {
        // Callers can ask HasTable first or test the result itself; both say no for these two
        // kinds, even at the valid level 1.
        EXPECT_FALSE(BuildingTables::HasTable(kind));
        EXPECT_FALSE(BuildingTables::GetHp(kind, 1));
        EXPECT_FALSE(BuildingTables::GetPrice(kind, 1));
    }
}

}  // namespace
