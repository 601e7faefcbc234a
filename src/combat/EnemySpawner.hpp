#pragma once
// The night's waves: how many enemies come and of which kinds, their hit
// points by day, their release one by one at random spawn points, and the
// register of living enemies that towers, soldiers, the dawn and the end of
// the game scan. It counts the kills on a label; a wave whose every enemy
// is dead is won, which hurries the rest of the night. Switching the
// component off (the end of the game) also stops a wave being released.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/Transform.hpp"

class Enemy;

namespace engine::ui {
class Text;
}

// One enemy of a wave drawn ahead: its row of the kind table and its spawn point.
struct PlannedSpawn {
    std::size_t kind = 0;
    std::size_t point = 0;
};

struct EnemyType {
    std::string prefab;
    std::int32_t chance = 0;
    // The sum of the chances of every kind before this one in the table.
    std::int32_t start = 0;
};

class EnemySpawner : public engine::SceneInstance<EnemySpawner> {
public:
    static constexpr std::int32_t kFirstWave = 15;
    static constexpr std::int32_t kWaveGrowthCap = 150;
    static constexpr std::int32_t kWaveBase = 20;
    static constexpr float kHitPointCap = 1000;
    static constexpr float kVictoryMultiplier = 20;
    static constexpr float kVictoryMessageSeconds = 1;
    static constexpr float kVictoryWindowSeconds = 2;

    std::vector<EnemyType> enemyTypes;
    std::vector<engine::Ref<Enemy>> enemies;
    float timeBetweenSpawns = 0;
    std::int32_t enemiesToSpawn = 0;
    std::int32_t destroyedEnemies = 0;
    engine::Ref<engine::ui::Text> enemyCount;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    // Whole percentages set by the upgrades: fewer hit points for every new
    // enemy, and how much a hit of the player's gun slows one.
    std::int32_t enemyHitPointBonus = 0;
    std::int32_t slowBonus = 0;
    // The wave of plannedDay, drawn at dusk so that the screen can tell of
    // it before it comes; the spawn routine releases it as drawn.
    std::vector<PlannedSpawn> plannedWave;
    std::int32_t plannedDay = 0;

    static std::int32_t WaveSize(std::int32_t day);
    static std::int32_t BaseHitPoints(std::int32_t day);
    static std::int32_t KindsInPlay(std::int32_t day, std::size_t tableSize);
    static float SpawnSpacing(std::int32_t kinds);
    // The kind among the first `kinds` whose range of draws holds r.
    static std::size_t KindForDraw(const std::vector<EnemyType>& types, std::int32_t kinds, std::int32_t r);
    // Fills every kind's start from the chances before it.
    static void NumberRanges(std::vector<EnemyType>& types);

    void Start() override;

    engine::Routine SpawnWave();
    void EnemyDestroyed(Enemy& e);
    std::size_t ChooseKind(std::int32_t kinds) const;
    // Draws the kind and the spawn point of every enemy of the day's wave, in
    // the order they will come.
    void PlanWave(std::int32_t day);

private:
    // The survivors of the night burn away in daylight, in routines of the
    // clock's, so that they outlive nothing but the scene.
    void BurnSurvivors(engine::Component& clock);
    void SpawnOne(std::int32_t day, const PlannedSpawn& spawn);
    void ShowCount();
    void SetCountShown(bool shown);
    engine::Routine Victory();
};
