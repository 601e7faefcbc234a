#pragma once
// Contact categories of the game scene's colliders. Tiles only take pointer
// hits and overlap queries: nothing walks into them. Enemies touch buildings,
// soldiers, the player and projectiles but pass through one another: a
// crowd of 170 pressing on one another cost the physics step more than all
// the rest of it on the worst night. Projectiles and soldiers touch only
// enemies.
#include <cstdint>

namespace CollisionLayers {
inline constexpr std::uint16_t kUnit = 0x0001;  // the default: the player character and anything not listed here
inline constexpr std::uint16_t kBuilding = 0x0004;
inline constexpr std::uint16_t kEnemy = 0x0008;
inline constexpr std::uint16_t kSoldier = 0x0010;
inline constexpr std::uint16_t kProjectile = 0x0020;
inline constexpr std::uint16_t kGround = 0x0040;

inline constexpr std::uint16_t kEnemyMask = kUnit | kBuilding | kSoldier | kProjectile;
}  // namespace CollisionLayers
