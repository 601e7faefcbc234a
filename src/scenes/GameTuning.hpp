#pragma once
// Every tuning value of the game scene's configuration in one place: the
// view, the build menu's starting prices and keys, the footprints of the
// buildings, production, and the layout of the heads-up display.
#include <array>
#include <cstdint>

#include "engine/math/Math.hpp"
#include "world/GameManager.hpp"

namespace GameTuning {

// ---- the view: the island fills the window between the top bar and the
// build menu, which lie over open sea.
inline constexpr float kCameraOrthographicSize = 12.85f;
inline constexpr engine::Vec2 kCameraCentre{19.5f, 11.5f};
inline constexpr engine::Color kSeaColour = engine::Color::Hex(0x2a6fae);  // the colour of water tiles

// ---- the build menu, in tutorial order: castle, lumber mill, crystal mine
// first. A new player can afford the first three at once from the starting
// 150 wood and 150 crystals, and the first tower early on day 1.
struct BuildOffer {
    GameManager::BuildingType kind;
    const char* name;
    const char* description;
    std::int32_t woodPrice;
    std::int32_t crystalPrice;
};

inline constexpr std::array<BuildOffer, GameManager::kBuildingTypeCount> kBuildMenu{{
    {GameManager::BuildingType::CASTLE, "Castle", "Your seat. If it falls, the game is over. Only one can stand.", 30,
     20},
    {GameManager::BuildingType::LUMBER, "Lumber mill", "Produces wood. Must stand next to trees (the green area).", 50,
     30},
    {GameManager::BuildingType::CRYSTAL_MINE, "Crystal mine",
     "Produces crystals. Must stand next to a crystal deposit (the green area).", 50, 30},
    {GameManager::BuildingType::BALLISTA_TOWER, "Ballista", "A quick tower that shoots bolts at the nearest enemy.",
     100, 50},
    {GameManager::BuildingType::CANNON_TOWER, "Cannon tower", "A sturdy tower whose shots hit hard.", 150, 100},
    {GameManager::BuildingType::WIZARD_TOWER, "Wizard tower", "Burns enemies with a beam of magic.", 120, 180},
    {GameManager::BuildingType::BARRACK, "Barrack", "Trains soldiers who fight for you.", 250, 150},
    {GameManager::BuildingType::GREAT_HALL, "Great hall", "Unlocks the global upgrades, paid in essences.", 400, 300},
}};

// ---- footprints: a building snaps to the tile under the pointer plus
// tileOffset; the tiles touched by the circle of placingRadius around its
// position are the ones it covers (tile colliders are one unit square).
struct Footprint {
    engine::Vec2 tileOffset;
    float placingRadius;
    engine::Vec2 size;  // for drawing, in tiles
};
inline constexpr Footprint kOneTile{{0, 0}, 0.3f, {1, 1}};
inline constexpr Footprint kTwoByOne{{0.5f, 0}, 0.4f, {2, 1}};
inline constexpr Footprint kTwoByTwo{{0.5f, 0.5f}, 0.4f, {2, 2}};

constexpr Footprint FootprintOf(GameManager::BuildingType kind) {
    switch (kind) {
        case GameManager::BuildingType::CASTLE:
        case GameManager::BuildingType::GREAT_HALL: return kTwoByTwo;
        case GameManager::BuildingType::BARRACK: return kTwoByOne;
        default: return kOneTile;
    }
}

// One-tile buildings are drawn a little larger than their tile, so that
// they read at the scale that shows the whole island.
inline constexpr float kSmallBuildingScale = 1.3f;

// The castle and the great hall have no level table.
inline constexpr float kCastleHitPoints = 500;
inline constexpr float kGreatHallHitPoints = 300;

// Ghosts appear here until the pointer first reaches a tile: off the map.
inline constexpr engine::Vec2 kGhostStart{-20, -20};

// ---- production and its floating label.
inline constexpr float kTimeToProduce = 5;
inline constexpr float kFirstProductionTimer = 3;
inline constexpr float kProductionLabelLifetime = 1.2f;

// ---- effects.
// The night overlay is black at full alpha by then; its strength keeps the
// island visible under it.
inline constexpr float kNightFogStrength = 0.62f;
inline constexpr float kPlaceEffectSeconds = 0.6f;
inline constexpr float kSceneFadeSeconds = 0.8f;

// ---- the heads-up display, in reference canvas units (1280 x 720).
inline constexpr float kTopBarHeight = 52;
inline constexpr float kBuildMenuHeight = 104;
inline constexpr engine::Vec2 kBuildButtonSize{138, 88};
inline constexpr float kBuildButtonGap = 8;
inline constexpr engine::Vec2 kStatPanelSize{280, 250};
inline constexpr engine::Vec2 kTutorialPanelSize{400, 160};
inline constexpr float kDialDiameter = 40;

// ---- the player character: it starts by the castle's usual spot, walks
// about four tiles a second at 60 frames per second, and fires a bolt that
// a first enemy feels.
inline constexpr engine::Vec2 kPlayerStart{17.5f, 10.5f};
inline constexpr float kPlayerSpeed = 240;
inline constexpr float kPlayerDamage = 10;
inline constexpr float kPlayerHitPoints = 100;
inline constexpr float kPlayerRadius = 0.38f;
inline constexpr float kPlayerBoltSpeed = 12;
inline constexpr float kPlayerBoltLifetime = 1.2f;  // about 14 tiles: past the edge of the view
// A pad aims at a point this far in front of the character (the pointer
// the build menu's ghost follows).
inline constexpr float kPadReach = 2.5f;

// ---- the camera follows the character, a little below it so that the
// character sits in the middle of the view between the top bar and the
// build menu. The widest zoom shows the whole island even in a 4:3 window.
inline constexpr engine::Vec2 kCameraOffset{0, -0.9f};
inline constexpr engine::Vec2 kZoomLimit{6, 16};
inline constexpr float kZoomSpeed = 90;  // about 1.5 units of size per wheel notch at 60 frames per second

// ---- the global upgrades: the enemy hit-point reduction stops short of
// 100 % (5 % per level).
inline constexpr std::int32_t kAtkSpeedMaxLevel = 20;
inline constexpr std::int32_t kPlayerDmgMaxLevel = 40;
inline constexpr std::int32_t kZombieHpMaxLevel = 15;
inline constexpr std::int32_t kBuildingHealMaxLevel = 20;
inline constexpr std::int32_t kSlowMaxLevel = 20;

// ---- the night: enemy kinds, towers, projectiles and soldiers.
namespace Night {

// One enemy kind of the spawner's table, in the order kinds join the waves
// (two on days 1-2, one more every third day). Hit points are the wave's
// base times hpFactor; damage is per hit, one hit per half second.
struct EnemyKind {
    const char* name;
    std::int32_t chance;
    float hpFactor;
    float damage;
    float speed;     // units per second
    float radius;    // of the body's collider, units
    bool animated;   // walks with the animation controller; otherwise it rocks
};
inline constexpr std::array<EnemyKind, 6> kEnemyKinds{{
    {"Slime", 40, 0.55f, 0.4f, 0.8f, 0.26f, false},
    {"Goblin", 32, 0.45f, 0.5f, 1.1f, 0.24f, true},
    {"Wolf", 22, 0.4f, 0.6f, 1.6f, 0.28f, true},
    {"Orc", 16, 1.6f, 2.5f, 0.85f, 0.36f, true},
    {"Wraith", 12, 1.2f, 2, 1.05f, 0.3f, false},
    {"Ogre", 8, 3.5f, 6, 0.6f, 0.5f, true},
}};

// Enemies and soldiers are drawn a little larger than their shapes' own
// size, to read at the scale that shows the whole island.
inline constexpr float kEnemyLookScale = 1.3f;

// Spawn points, in world units: open sea just off the island's shore, so no
// building can ever stand on one.
inline constexpr std::array<engine::Vec2, 12> kSpawnPoints{{
    {0.5f, 6}, {0.5f, 12}, {0.5f, 18}, {39.2f, 6}, {39.2f, 12}, {39.2f, 18},
    {8, 22.6f}, {20, 22.6f}, {31, 22.6f}, {10, 1.6f}, {21, 1.6f}, {31, 1.6f},
}};

struct TowerTuning {
    float rangeRadius;
    float fireRate;  // volleys per second
};
inline constexpr TowerTuning kBallista{5.5f, 3.0f};
inline constexpr TowerTuning kCannon{4.5f, 1.0f};
inline constexpr TowerTuning kWizard{3.5f, 2.0f};
inline constexpr int kWizardBeams = 3;

struct ProjectileTuning {
    float speed;
    float lifetime;  // seconds before a miss is removed
    float radius;    // of its trigger
};
inline constexpr ProjectileTuning kBolt{9, 0.9f, 0.1f};
inline constexpr ProjectileTuning kCannonball{6, 1.1f, 0.14f};

inline constexpr float kEffectSeconds = 0.45f;
inline constexpr float kHitFlashSeconds = 0.12f;

// The barrack: one soldier per place, replaced every 30 clock-scaled seconds.
inline constexpr float kTimeToSpawn = 30;
inline constexpr std::array<engine::Vec2, 3> kSpawnPlaces{{{-0.6f, -0.85f}, {0, -0.85f}, {0.6f, -0.85f}}};
inline constexpr float kSoldierSpeed = 1.5f;
inline constexpr float kSoldierRadius = 0.2f;

}  // namespace Night

}  // namespace GameTuning
