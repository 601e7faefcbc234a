#pragma once
// The night's templates: the fighting parts of the towers and the barrack,
// the projectiles, the soldier, the enemy kinds, and the short effects of
// hits and deaths. Effects animate themselves and then go.
#include <string>

#include "world/GameManager.hpp"

class Building;

namespace engine {
class GameObject;
}

class CombatTemplates {
public:
    static constexpr const char* kBolt = "Projectile/Bolt";
    static constexpr const char* kCannonball = "Projectile/Cannonball";
    static constexpr const char* kBoltHit = "Effect/BoltHit";
    static constexpr const char* kBlast = "Effect/Blast";
    static constexpr const char* kSoldier = "Unit/Soldier";
    static constexpr const char* kPuff = "Effect/Puff";
    static constexpr const char* kSparks = "Effect/Sparks";
    static constexpr const char* kSplat = "Effect/Splat";

    // Gives a tower its shooting behaviour and range ring, and the barrack
    // its squad; switched on when the building is placed.
    static void Arm(engine::GameObject& root, Building& building);
    static void RegisterAll();
};

class EnemyTemplates {
public:
    static std::string NameOf(const char* kind) { return std::string("Enemy/") + kind; }
    static void RegisterAll();
};
