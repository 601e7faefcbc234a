/*
 * Runs whole days of the game without waiting for real time: each pass of the loop lets the bot
 * queue input, advances the application by one fixed step, then reads the managers' singletons to
 * see what changed. A change of day number is the signal to count a day as survived, print its
 * line and start the per-day counters afresh. The print helpers only read game state, and they
 * rely on the loop having checked the singletons first.
 */
#include "app/Autoplay.hpp"

#include <chrono>
#include <cstdio>

#include <unistd.h>

#include "app/AutoplayBot.hpp"
#include "buildings/Building.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/PlayerHp.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "scenes/SceneRegistry.hpp"
#include "world/GameManager.hpp"

namespace {

using Clock = std::chrono::steady_clock;
// The step is constant whatever the frame really took, so a slow machine changes the timings but
// not the course of the game.
constexpr float kFrame = 1.0f / 60.0f;
// A day without the speed-up is 19,800 frames; a run that goes far beyond
// its days without reaching them is stuck.
constexpr long long kMostFramesPerDay = 40000;

// What the process holds in memory now, from /proc/self/statm.
double ResidentMiB() {
    // The second field of statm is the resident page count; the first is read only to get past it.
    // If the file can't be opened or parsed, resident is 0 and the figure prints as 0.0.
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    // Pages become MiB through the system's page size: 25,600 pages of 4,096 bytes give 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The castle's hit points, or none once it fell.
void PrintCastle() {
    for (const auto& b : GameManager::instance->allPlacedBuildings) {
        if (b && b->type == GameManager::BuildingType::CASTLE) {
            std::printf(" castle %.1f/%.0f", static_cast<double>(b->health), static_cast<double>(b->maxHealth));
            return;
        }
    }
    std::printf(" castle -");
}

// The mills and mines standing: the base's income.
void PrintProducers() {
    int mills = 0;
    int mines = 0;
    for (const auto& b : GameManager::instance->allPlacedBuildings) {
        if (!b) continue;
        if (b->type == GameManager::BuildingType::LUMBER) ++mills;
        if (b->type == GameManager::BuildingType::CRYSTAL_MINE) ++mines;
    }
    std::printf(" mills %d mines %d", mills, mines);
}

// The character's hit points, or none once it fell.
void PrintPlayer(engine::Ref<PlayerHp>& kept) {
    if (const PlayerHp* character = engine::FindKeptObjectOfType(kept))
        std::printf(" player %.1f/%.0f", static_cast<double>(character->hp), static_cast<double>(character->maxHp));
    else
        std::printf(" player -");
}

// The enemies slain in the night that has just ended.
int NightKills() { return EnemySpawner::instance ? EnemySpawner::instance->destroyedEnemies : 0; }

// Dereferences the game and currency managers unchecked, so both must exist. The day is the one
// just begun, while frames and spent belong to the one that ended.
void PrintDay(int day, long long frames, Clock::duration spent, engine::Ref<PlayerHp>& character) {
    const CurrencyManager& money = *CurrencyManager::instance;
    std::printf("day %d: buildings %zu wood %d crystals %d essences %d kills %d", day,
                GameManager::instance->allPlacedBuildings.size(), money.woods, money.crystals, money.essences,
                NightKills());
    PrintProducers();
    PrintCastle();
    PrintPlayer(character);
    double ms = std::chrono::duration<double, std::milli>(spent).count();
    std::printf(" | %.4f ms/frame, resident %.1f MiB\n", frames > 0 ? ms / static_cast<double>(frames) : 0.0,
                ResidentMiB());
    // Flushed each day so that progress shows at once even when output goes to a pipe or a file.
    std::fflush(stdout);
}

}  // namespace

int Autoplay::Run(const AutoplayOptions& options) {
    engine::Application app;
    SceneRegistry::RegisterAll(MenuSceneSettings{});
    // Seeded before the scene loads, so random draws made while loading follow the seed too.
    engine::Random::InitState(options.seed);
    engine::SceneManager::LoadScene(SceneRegistry::kGameName);
    AutoplayBot bot(options.strategy);
    engine::Ref<PlayerHp> character;

    long long frames = 0;
    long long dayFrames = 0;
    Clock::duration spent{};
    Clock::duration daySpent{};
    int lastDay = 0;
    int survived = 0;
    while (true) {
        Clock::time_point start = Clock::now();
        bot.BeforeFrame();
        app.Step(kFrame);
        // Covers the bot and the step but not the printing below.
        Clock::duration frame = Clock::now() - start;
        spent += frame;
        daySpent += frame;
        ++frames;
        ++dayFrames;
        DayNightManager* clock = DayNightManager::instance.get();
        if (!clock || !GameManager::instance || !CurrencyManager::instance) break;
        // Zero means no day seen yet; adopting the current one keeps the start from counting as a
        // dawn.
        if (lastDay == 0) lastDay = clock->dayNum;
        if (clock->dayNum != lastDay) {
            // Reaching day 4 means three days were survived.
            survived = clock->dayNum - 1;
            // Given before the line is printed, so the balances shown include it.
            if (options.dawnGift > 0) {
                CurrencyManager::instance->AddWood(options.dawnGift);
                CurrencyManager::instance->AddCrystal(options.dawnGift);
            }
            PrintDay(clock->dayNum, dayFrames, daySpent, character);
            lastDay = clock->dayNum;
            dayFrames = 0;
            daySpent = {};
            if (survived >= options.days) break;
        }
        if (GameManager::instance->gameOverWindow && GameManager::instance->gameOverWindow->activeSelf()) break;
        if (dayFrames > kMostFramesPerDay) {
            std::fprintf(stderr, "nightkeep: day %d did not end within %lld frames\n", lastDay, kMostFramesPerDay);
            return 1;
        }
    }
    double wall = std::chrono::duration<double>(spent).count();
    double game = static_cast<double>(frames) * kFrame;
    std::printf("survived %d days: %lld frames, %.1f game s in %.2f wall s, %.0fx real time\n", survived, frames, game,
                wall, wall > 0 ? game / wall : 0.0);
    // Exit code 3 means the run ended before the requested days; a stuck day has already returned
    // 1.
    return survived >= options.days ? 0 : 3;
}
