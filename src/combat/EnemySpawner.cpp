/*
 * Plans a day's wave, releases it and keeps score until it is won. PlanWave draws the whole list,
 * SpawnWave hands it to SpawnOne entry by entry, and each enemy comes back through EnemyDestroyed
 * when it dies, by a weapon or by the dawn's burning. The kind table must have been through
 * NumberRanges before any draw, since KindForDraw reads the start values. The static functions
 * hold the difficulty curve and depend on their arguments alone.
 */
#include "combat/EnemySpawner.hpp"

#include <algorithm>

#include "combat/Enemy.hpp"
#include "combat/WaveManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Text.hpp"
#include "world/MessageHandler.hpp"

namespace {
// Without a clock the day counts as 1.
std::int32_t Today() { return DayNightManager::instance ? DayNightManager::instance->dayNum : 1; }
}  // namespace

// Day 2 brings 3 * 2 + 20 = 26 enemies; from day 50 on the growth is capped and the size stays at
// 170.
std::int32_t EnemySpawner::WaveSize(std::int32_t day) {
    if (day == 1) return kFirstWave;
    return std::min(3 * day, kWaveGrowthCap) + kWaveBase;
}

// Evaluated in single precision on purpose: day 36 gives 935, not 936.
std::int32_t EnemySpawner::BaseHitPoints(std::int32_t day) {
    // The cap first bites on day 38, where 2.7 * 380 = 1026 becomes 1000. The fraction is cut off,
    // not rounded: day 1 gives 8 from 8.5.
    float h = (static_cast<float>(day) / 20.0f + 0.8f) * static_cast<float>(10 * day);
    return static_cast<std::int32_t>(std::min(kHitPointCap, h));
}

// Two kinds at first and one more every third day, up to the length of the table: day 7 gives 7 /
// 3 + 2 = 4.
std::int32_t EnemySpawner::KindsInPlay(std::int32_t day, std::size_t tableSize) {
    return std::min(day / 3 + 2, static_cast<std::int32_t>(tableSize));
}

// More kinds come faster: 0.54 seconds apart with 2 kinds, 0.48 with 4.
float EnemySpawner::SpawnSpacing(std::int32_t kinds) { return 0.6f - 0.03f * static_cast<float>(kinds); }

std::size_t EnemySpawner::KindForDraw(const std::vector<EnemyType>& types, std::int32_t kinds, std::int32_t r) {
    // Negative counts are raised to 0 before the cast, which would otherwise turn them into a huge
    // unsigned number.
    auto n = std::min(static_cast<std::size_t>(std::max(kinds, 0)), types.size());
    for (std::size_t i = 0; i < n; ++i)
        if (types[i].start <= r && r < types[i].start + types[i].chance) return i;
    // A draw outside all the ranges falls back to the first kind.
    return 0;
}

// Chances of 50, 30 and 20 get the starts 0, 50 and 80. The ranges touch without overlapping, so a
// draw of 50 belongs to the second kind.
void EnemySpawner::NumberRanges(std::vector<EnemyType>& types) {
    std::int32_t start = 0;
    for (EnemyType& type : types) {
        type.start = start;
        start += type.chance;
    }
}

std::size_t EnemySpawner::ChooseKind(std::int32_t kinds) const {
    if (kinds <= 0) return 0;
    // Adds up the kinds in play and no others, so that the draw stays within their ranges.
    std::int32_t total = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kinds) && i < enemyTypes.size(); ++i)
        total += enemyTypes[i].chance;
    return KindForDraw(enemyTypes, kinds, engine::Random::Range(0, total));
}

void EnemySpawner::Start() {
    enemies = {};
    SetCountShown(false);
    if (!DayNightManager::instance) return;
    // The listener holds a checked reference, as the clock may call it after the spawner is gone.
    engine::Ref<EnemySpawner> self(this);
    DayNightManager::instance->onDawn.AddListener([self](DayNightManager& clock) {
        if (self) self->BurnSurvivors(clock);
    });
}

void EnemySpawner::BurnSurvivors(engine::Component& clock) {
    for (const auto& enemy : enemies)
        if (enemy) clock.StartCoroutine(enemy->Burn());
}

engine::Routine EnemySpawner::SpawnWave() {
    std::int32_t day = Today();
    // The size and the kill count are both reset before the label is written, so it opens at, say,
    // 0/26.
    enemiesToSpawn = WaveSize(day);
    destroyedEnemies = 0;
    ShowCount();
    SetCountShown(true);
    timeBetweenSpawns = SpawnSpacing(KindsInPlay(day, enemyTypes.size()));
    // A wave already drawn for today is released unchanged; drawing again would contradict what
    // was announced.
    if (plannedDay != day) PlanWave(day);
    // enabled() is asked again after each pause, which is how switching the component off ends the
    // release midway.
    for (std::size_t i = 0; i < plannedWave.size() && enabled(); ++i) {
        SpawnOne(day, plannedWave[i]);
        co_await engine::Seconds{timeBetweenSpawns};
    }
    co_await engine::NextFrame{};
}

void EnemySpawner::PlanWave(std::int32_t day) {
    // The day is noted even when the plan stays empty, so SpawnWave will not draw again for it.
    plannedDay = day;
    plannedWave.clear();
    if (enemyTypes.empty() || spawnPoints.empty()) return;
    std::int32_t kinds = KindsInPlay(day, enemyTypes.size());
    for (std::int32_t i = 0; i < WaveSize(day); ++i) {
        std::size_t kind = ChooseKind(kinds);
        auto point = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size())));
        plannedWave.push_back({kind, point});
    }
}

void EnemySpawner::SpawnOne(std::int32_t day, const PlannedSpawn& spawn) {
    const EnemyType& type = enemyTypes[spawn.kind];
    const auto& point = spawnPoints[spawn.point];
    if (!point) return;
    engine::GameObject& object = engine::Prefab::Instantiate(type.prefab, point.get());
    // The object is a child of its spawn point, so a local position of zero puts it exactly there.
    object.transform().SetLocalPosition({});
    if (auto* enemy = object.GetComponent<Enemy>()) {
        // The bare base for the day; Enemy::Start applies the kind's multiplier and the upgrade
        // bonus to it.
        enemy->hp = static_cast<float>(BaseHitPoints(day));
        enemies.emplace_back(enemy);
    }
}

void EnemySpawner::EnemyDestroyed(Enemy& e) {
    // Matched by address. Die calls this before destroying the object, so the reference is still
    // good.
    std::erase_if(enemies, [&e](const engine::Ref<Enemy>& alive) { return alive.Unchecked() == &e; });
    ++destroyedEnemies;
    ShowCount();
    // Both tests are needed: an empty register between two spawns is no victory while the count
    // stands at 10 of 26, and a full count is none while an enemy still lives.
    if (destroyedEnemies < enemiesToSpawn || !enemies.empty()) return;
    if (DayNightManager::instance) DayNightManager::instance->timeMultiplier = kVictoryMultiplier;
    SetCountShown(false);
    StartCoroutine(Victory());
}

engine::Routine EnemySpawner::Victory() {
    MessageHandler::Show("Day " + std::to_string(Today()) + " completed", kVictoryMessageSeconds,
                         engine::Color(0, 1, 0, 1));
    // Kept as a reference because the window may disappear during the wait; it is tested again
    // before being hidden.
    engine::Ref<engine::GameObject> window = WaveManager::instance ? WaveManager::instance->victoryWindow : nullptr;
    if (window) window->SetActive(true);
    co_await engine::Seconds{kVictoryWindowSeconds};
    if (window) window->SetActive(false);
}

void EnemySpawner::ShowCount() {
    if (enemyCount) enemyCount->text = std::to_string(destroyedEnemies) + "/" + std::to_string(enemiesToSpawn);
}

void EnemySpawner::SetCountShown(bool shown) {
    if (enemyCount) enemyCount->gameObject().SetActive(shown);
}
