#pragma once
// Every tuning value of the game scene's configuration in one place: the
// view, production, effects, the layout of the heads-up display, the player
// character and the night. The kinds' own facts (prices, keys, footprints,
// levels, weapons, enemies) are rows of the rules' tables.
#include <array>
#include <cstdint>

#include "engine/math/Math.hpp"

namespace GameTuning {

// ---- the view: the island fills the window between the top bar and the
// build menu, which lie over open sea.
inline constexpr float kCameraOrthographicSize = 12.85f;
inline constexpr engine::Vec2 kCameraCentre{19.5f, 11.5f};
inline constexpr engine::Color kSeaColour = engine::Color::Hex(0x2a6fae);  // the colour of water tiles

// One-tile buildings are drawn a little larger than their tile, so that
// they read at the scale that shows the whole island.
inline constexpr float kSmallBuildingScale = 1.3f;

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
// Tall enough for six lines of the first-run texts above the button: the
// welcome takes five, one more when rebound keys lengthen its key names.
inline constexpr engine::Vec2 kTutorialPanelSize{400, 190};
inline constexpr float kDialDiameter = 40;
// The message line under the top bar, tall enough for its longest sentences
// on two lines; what stands under it in the middle (the night's kill count)
// and at the left (the first-run panels) starts below it.
inline constexpr float kMessageLineTop = kTopBarHeight + 14;
inline constexpr engine::Vec2 kMessageLineSize{480, 64};
inline constexpr float kBelowMessageLine = kMessageLineTop + kMessageLineSize.y + 8;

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

// Enemies and soldiers are drawn a little larger than their shapes' own
// size, to read at the scale that shows the whole island.
inline constexpr float kEnemyLookScale = 1.3f;

// Spawn points, in world units: open sea just off the island's shore, so no
// building can ever stand on one.
inline constexpr std::array<engine::Vec2, 12> kSpawnPoints{{
    {0.5f, 6}, {0.5f, 12}, {0.5f, 18}, {39.2f, 6}, {39.2f, 12}, {39.2f, 18},
    {8, 22.6f}, {20, 22.6f}, {31, 22.6f}, {10, 1.6f}, {21, 1.6f}, {31, 1.6f},
}};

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
