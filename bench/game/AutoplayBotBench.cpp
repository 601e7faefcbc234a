// What the headless bot costs beside the frame it plays in. The real game
// scene, the tutorial's defence placed on day 5 and a purse that pays for
// much more; the bot plays it through the engine's input as in a headless
// run. Each iteration is the bot's BeforeFrame and then one frame; the
// benchmark's time is the whole played frame, the counters give the bot's
// own part of it (bot_ns) and its share of the frame in per cent. By day the
// bot builds, hovers tiles and taps buildings; by night it walks the
// character and fires at the wave.
//
// The Grown benchmarks play the headless run's own game (seed 1, nothing
// stored) from the first day to the dawn of the day given, then time the
// day's frames or, five seconds into its night, the night's: how the frame
// grows with the game's age, the base (buildings) and the waves (enemies),
// at three ages so that the shape of the growth shows.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/AutoplayBot.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/PlayerNPC.hpp"
#include "combat/ShooterBuilding.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "scenes/MenuScene.hpp"
#include "scenes/SceneRegistry.hpp"
#include "scenes/TilePlacement.hpp"
#include "world/GameManager.hpp"
#include "world/Tutorial.hpp"

namespace {

using Kind = GameManager::BuildingType;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesMeasured = 600;
// A sped-up day is about 540 frames: these all fall by day.
constexpr int kDayFramesMeasured = 300;
constexpr int kDay = 5;
constexpr int kPurse = 20000;

// The scenes registered as the headless run has them, the first-run panels
// already seen.
void StartGame(engine::Application& app) {
    SceneRegistry::RegisterAll(MenuSceneSettings{});
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
    engine::Random::InitState(kDay);
    engine::SceneManager::LoadScene(SceneRegistry::kGameName);
    app.RunFrames(2, kFrame);
    TilePlacement::Place(Kind::CASTLE, 19, 12);
    TilePlacement::Place(Kind::LUMBER, 16, 9);
    TilePlacement::Place(Kind::CRYSTAL_MINE, 29, 13);
    DayNightManager::instance->dayNum = kDay;
    CurrencyManager::instance->AddWood(kPurse);
    CurrencyManager::instance->AddCrystal(kPurse);
}

void Play(engine::Application& app, AutoplayBot& bot, int frames) {
    for (int i = 0; i < frames; ++i) {
        bot.BeforeFrame();
        app.Step(kFrame);
    }
}

// Plays until the night falls, at most a day and a half at normal speed.
void PlayToNight(engine::Application& app, AutoplayBot& bot) {
    for (int i = 0; i < 60 * 270 && !DayNightManager::instance->isNight; ++i) Play(app, bot, 1);
}

// As the headless run starts: the first run's store, in memory.
void StartHeadlessGame() {
    SceneRegistry::RegisterAll(MenuSceneSettings{});
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(1);
    engine::SceneManager::LoadScene(SceneRegistry::kGameName);
}

void PlayToDawnOf(engine::Application& app, AutoplayBot& bot, int day) {
    while (DayNightManager::instance && DayNightManager::instance->dayNum < day) Play(app, bot, 1);
}

void Measure(engine::Application& app, AutoplayBot& bot, benchmark::State& state) {
    Clock::duration inBot{};
    Clock::duration inFrame{};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        bot.BeforeFrame();
        Clock::time_point botDone = Clock::now();
        app.Step(kFrame);
        inBot += botDone - start;
        inFrame += Clock::now() - start;
    }
    double botNs = std::chrono::duration<double, std::nano>(inBot).count();
    double frameNs = std::chrono::duration<double, std::nano>(inFrame).count();
    state.counters["bot_ns"] = benchmark::Counter(botNs, benchmark::Counter::kAvgIterations);
    state.counters["bot_share_pct"] = frameNs > 0 ? 100 * botNs / frameNs : 0;
    state.counters["night"] = DayNightManager::instance->isNight;
}

void BM_PlayedDayFrame(benchmark::State& state) {
    engine::Application app;
    StartGame(app);
    AutoplayBot bot;
    Play(app, bot, 60);
    Measure(app, bot, state);
    state.counters["buildings"] = static_cast<double>(GameManager::instance->allPlacedBuildings.size());
}
BENCHMARK(BM_PlayedDayFrame)->Iterations(kFramesMeasured);

void BM_PlayedNightFrame(benchmark::State& state) {
    engine::Application app;
    StartGame(app);
    AutoplayBot bot;
    PlayToNight(app, bot);    // the purse goes into a base first
    Play(app, bot, 60 * 5);  // the first of the wave are out and the character fights them
    Measure(app, bot, state);
    state.counters["enemies"] = static_cast<double>(EnemySpawner::instance->enemies.size());
}
BENCHMARK(BM_PlayedNightFrame)->Iterations(kFramesMeasured);

// What stands in a grown frame besides the buildings: the towers, the
// soldiers (bodies the physics steps every frame) and the animators.
void CountBase(benchmark::State& state) {
    state.counters["buildings"] = static_cast<double>(GameManager::instance->allPlacedBuildings.size());
    state.counters["towers"] = static_cast<double>(engine::FindObjectsOfType<ShooterBuilding>().size());
    state.counters["soldiers"] = static_cast<double>(engine::FindObjectsOfType<PlayerNPC>().size());
    state.counters["animators"] = static_cast<double>(engine::FindObjectsOfType<engine::Animator>().size());
}

void BM_GrownDayFrame(benchmark::State& state) {
    engine::Application app;
    StartHeadlessGame();
    AutoplayBot bot;
    PlayToDawnOf(app, bot, static_cast<int>(state.range(0)));
    Play(app, bot, 30);
    Measure(app, bot, state);
    CountBase(state);
}
BENCHMARK(BM_GrownDayFrame)->Arg(5)->Arg(25)->Arg(45)->Iterations(kDayFramesMeasured);

void BM_GrownNightFrame(benchmark::State& state) {
    engine::Application app;
    StartHeadlessGame();
    AutoplayBot bot;
    PlayToDawnOf(app, bot, static_cast<int>(state.range(0)));
    PlayToNight(app, bot);
    Play(app, bot, 60 * 5);
    Measure(app, bot, state);
    CountBase(state);
    state.counters["enemies"] = static_cast<double>(EnemySpawner::instance->enemies.size());
}
BENCHMARK(BM_GrownNightFrame)->Arg(5)->Arg(25)->Arg(45)->Iterations(kFramesMeasured);

}  // namespace
