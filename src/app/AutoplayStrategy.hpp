#pragma once
// How the headless bot plays: what it builds after the castle, in order
// (then the order starts over), when it adds the great hall, whether it
// buys levels and where it puts its towers. `steady` is the bot's own
// play; the others stand for kinds of players, for measuring how fair
// the first nights are.
#include <optional>
#include <span>
#include <string_view>

#include "world/GameManager.hpp"

struct AutoplayStrategy {
    const char* name;
    std::span<const GameManager::BuildingType> plan;
    int hallAfter;             // buildings of the plan before the great hall
    bool upgrades;             // taps buildings to buy their next level
    bool guardsOutposts;       // towers go to the building with the fewest near it, else by the castle
    bool towersAfterFirstDusk; // builds no tower before the first evening, as the tutorial tells of them then
    bool standsByTheCastle;    // the character shoots from the castle's side instead of going after enemies

    static const AutoplayStrategy& Steady();
    static std::optional<AutoplayStrategy> Named(std::string_view name);
    // The names, for the usage text.
    static const char* Names();
};
