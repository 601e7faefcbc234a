#pragma once
// What a loaded game may hold. The game writes only values it can play, so
// anything else in the store (a hand edit, another program, a damaged disk)
// is refused here before it reaches the physics, the level tables or the
// clock's arithmetic: a position the physics cannot place, a level past the
// table, a day whose next dawn would overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/math/Math.hpp"
#include "world/GameManager.hpp"

// One placed building as saved.
struct SavedBuilding {
    GameManager::BuildingType kind;
    std::int32_t level;
    float health;
    engine::Vec2 position;
};

class SaveLimits {
public:
    // Far beyond any game played, and far enough below the 32-bit range
    // that a day's arithmetic (waves, soldiers' hit points, the next dawn)
    // stays in range.
    static constexpr std::int32_t kLastDay = 1'000'000;
    // The character walks over the sea as well, so it may stand this far
    // beyond the map's edge (its default spot is off the island).
    static constexpr float kPlayerMargin = 16;

    engine::Rect map;            // the area the tiles cover, in world units
    // Every building covers a tile that was free when it was placed, so no
    // save holds more buildings than the map has such tiles.
    std::size_t buildableTiles = 0;

    // Why the building cannot stand in the game, or empty when it can.
    std::string Refusal(const SavedBuilding& building) const;
    bool HoldsPlayerAt(engine::Vec2 position) const;
    static bool HoldsDay(std::int32_t day) { return day >= 1 && day <= kLastDay; }
    // Balances never go below zero: every price is checked before it is paid.
    static bool HoldsBalance(std::int32_t amount) { return amount >= 0; }

private:
    bool OnMap(engine::Vec2 position, float margin) const;
};
