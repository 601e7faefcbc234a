/*
 * Ties the enemy spawner to the day clock: at dusk it has the wave planned and its size announced,
 * at nightfall it starts the spawning. Both handlers read the day afresh from the clock, which
 * moves to the next number only when the night ends, so they see the same day.
 */
#include "combat/WaveManager.hpp"

#include <string>

#include "combat/EnemySpawner.hpp"
#include "economy/DayNightManager.hpp"
#include "world/MessageHandler.hpp"
#include "world/Tutorial.hpp"

namespace {
constexpr engine::Color kAnnouncementColour{1, 0.55f, 0.3f, 1};
std::int32_t Today() { return DayNightManager::instance ? DayNightManager::instance->dayNum : 1; }
}  // namespace

void WaveManager::Start() {
    if (!DayNightManager::instance) return;
    // The clock's signals keep these listeners, so each one tests the reference before it uses
    // this object.
    engine::Ref<WaveManager> self(this);
    DayNightManager::instance->onDusk.AddListener([self] {
        if (self) self->AnnounceWave();
    });
    DayNightManager::instance->onNightfall.AddListener([self] {
        if (self) self->StartWave();
    });
}

void WaveManager::StartWave() {
    if (Today() == 1 && Tutorial::instance) Tutorial::instance->StartNightTutorial();
    if (EnemySpawner* spawner = EnemySpawner::instance.get()) spawner->StartCoroutine(spawner->SpawnWave());
}

void WaveManager::AnnounceWave() {
    std::int32_t day = Today();
    if (EnemySpawner* spawner = EnemySpawner::instance.get()) spawner->PlanWave(day);
    MessageHandler::Show("Night " + std::to_string(day) + ": " + std::to_string(EnemySpawner::WaveSize(day)) +
                             " enemies",
                         kAnnouncementSeconds, kAnnouncementColour);
}
