#pragma once
// The facts of every enemy kind, one constexpr row each, in the order kinds
// join the waves (two on days 1-2, one more every third day). A new kind is
// an enumerator, a case of IsEnemyType and a row here, and a look in the
// scene configuration; the build fails until all four are there.
#include <array>
#include <cstdint>

#include "rules/KindTable.hpp"

namespace rules {

enum class EnemyType : std::int32_t { Slime, Goblin, Wolf, Orc, Wraith, Ogre };

// Every enumerator is a case here, so that -Wswitch stops the build at a
// kind not listed yet; the count of kinds follows from this list.
constexpr bool IsEnemyType(EnemyType kind) {
    switch (kind) {
        case EnemyType::Slime:
        case EnemyType::Goblin:
        case EnemyType::Wolf:
        case EnemyType::Orc:
        case EnemyType::Wraith:
        case EnemyType::Ogre: return true;
    }
    return false;
}

inline constexpr int kEnemyTypeCount = CountKinds(IsEnemyType);

// Hit points are the wave's base times hpFactor; damage is per hit, one hit
// per half second.
struct EnemyKind {
    EnemyType type;
    const char* name;
    std::int32_t chance;
    float hpFactor;
    float damage;
    float speed;     // units per second
    float radius;    // of the body's collider, units
    bool animated;   // walks with the animation controller; otherwise it rocks
};

inline constexpr std::array<EnemyKind, kEnemyTypeCount> kEnemyKinds{{
    {EnemyType::Slime, "Slime", 40, 0.55f, 0.4f, 0.8f, 0.26f, false},
    {EnemyType::Goblin, "Goblin", 32, 0.45f, 0.5f, 1.1f, 0.24f, true},
    {EnemyType::Wolf, "Wolf", 22, 0.4f, 0.6f, 1.6f, 0.28f, true},
    {EnemyType::Orc, "Orc", 16, 1.6f, 2.5f, 0.85f, 0.36f, true},
    {EnemyType::Wraith, "Wraith", 12, 1.2f, 2, 1.05f, 0.3f, false},
    {EnemyType::Ogre, "Ogre", 8, 3.5f, 6, 0.6f, 0.5f, true},
}};

static_assert(RowsFollowTheKinds(kEnemyKinds), "every enemy kind has its row, in the order of the kinds' values");

}  // namespace rules
