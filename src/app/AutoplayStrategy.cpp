#include "app/AutoplayStrategy.hpp"

#include <array>

namespace {

using Kind = GameManager::BuildingType;

constexpr std::array kSteadyPlan{Kind::LUMBER,         Kind::CRYSTAL_MINE, Kind::BALLISTA_TOWER, Kind::CANNON_TOWER,
                                 Kind::BALLISTA_TOWER, Kind::WIZARD_TOWER, Kind::LUMBER,         Kind::CRYSTAL_MINE,
                                 Kind::BARRACK,        Kind::BALLISTA_TOWER, Kind::CANNON_TOWER, Kind::WIZARD_TOWER};
// The tutorial's order: the mill and the mine, then towers once the first
// evening has told of them, then more of everything by the castle. The
// newcomer buys no levels and keeps the character by the castle, shooting
// what comes close, as a first game is played.
constexpr std::array kNewcomerPlan{Kind::LUMBER,         Kind::CRYSTAL_MINE,   Kind::BALLISTA_TOWER,
                                   Kind::BALLISTA_TOWER, Kind::LUMBER,         Kind::CRYSTAL_MINE,
                                   Kind::CANNON_TOWER,   Kind::BALLISTA_TOWER, Kind::WIZARD_TOWER,
                                   Kind::BARRACK};
// Only the mill and the mine it cannot do without, then a ring of towers.
constexpr std::array kTowersPlan{Kind::LUMBER,         Kind::CRYSTAL_MINE,   Kind::BALLISTA_TOWER,
                                 Kind::BALLISTA_TOWER, Kind::CANNON_TOWER,   Kind::BALLISTA_TOWER,
                                 Kind::WIZARD_TOWER,   Kind::CANNON_TOWER,   Kind::LUMBER,
                                 Kind::CRYSTAL_MINE};
// Three mills and three mines before the first tower.
constexpr std::array kEconomyPlan{Kind::LUMBER,         Kind::CRYSTAL_MINE, Kind::LUMBER,       Kind::CRYSTAL_MINE,
                                  Kind::LUMBER,         Kind::CRYSTAL_MINE, Kind::BALLISTA_TOWER, Kind::CANNON_TOWER,
                                  Kind::BALLISTA_TOWER, Kind::WIZARD_TOWER, Kind::BARRACK};

const std::array kStrategies{
    AutoplayStrategy{"steady", kSteadyPlan, 3, true, true, false, false},
    AutoplayStrategy{"newcomer", kNewcomerPlan, 4, false, false, true, true},
    AutoplayStrategy{"towers-first", kTowersPlan, 6, true, true, false, false},
    AutoplayStrategy{"economy-first", kEconomyPlan, 6, true, true, false, false},
};

}  // namespace

const AutoplayStrategy& AutoplayStrategy::Steady() { return kStrategies[0]; }

std::optional<AutoplayStrategy> AutoplayStrategy::Named(std::string_view name) {
    for (const AutoplayStrategy& s : kStrategies)
        if (name == s.name) return s;
    return std::nullopt;
}

const char* AutoplayStrategy::Names() { return "steady, newcomer, towers-first, economy-first"; }
