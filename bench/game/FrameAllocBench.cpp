// Heap allocations per steady frame of the real game scene, by day and by
// night. This program replaces operator new and delete with counting ones;
// each benchmark reports, beside its time, the allocations of all its frames
// and those of its steady frames (no object made or removed; the goal there
// is none). The baseline is a frame of an empty scene, the engine's loop
// alone.
//
// The Drawn benchmarks run the same frames through the real renderer into a
// window: SDL's software renderer on the dummy video driver unless
// SDL_VIDEODRIVER says otherwise, so they need no display. A drawn frame is a
// full loop turn (events, step, drawing, present); their baseline is the
// empty scene drawn. Only the program's own allocations are counted, not
// SDL's (it calls malloc).
//
// The game is the tutorial's defence and more (castle, mill, mine, two
// ballistas, a cannon and a wizard tower, a barrack) on day 5: by day the
// mill and mine produce; by night the wave of day 5 walks in and the towers,
// the soldiers and the character fight it. Each benchmark runs a fixed ten
// seconds of game so that day and night stay what they are.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/Building.hpp"
#include "combat/EnemySpawner.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Renderer.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/TilePlacement.hpp"
#include "world/GameManager.hpp"
#include "world/Tutorial.hpp"

// The counting operator new, defined once in this program.
#include "../../tests/support/CountedNew.hpp"

namespace {

using Kind = GameManager::BuildingType;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesMeasured = 600;
constexpr int kDay = 5;

struct Spot {
    Kind kind;
    int column;
    int row;
};
constexpr Spot kDefence[] = {
    {Kind::CASTLE, 19, 12},         {Kind::LUMBER, 16, 9},        {Kind::CRYSTAL_MINE, 29, 13},
    {Kind::BALLISTA_TOWER, 22, 14}, {Kind::BALLISTA_TOWER, 17, 14}, {Kind::CANNON_TOWER, 21, 10},
    {Kind::WIZARD_TOWER, 18, 10},   {Kind::BARRACK, 23, 12},
};

void Place(const Spot& spot) { TilePlacement::Place(spot.kind, spot.column, spot.row); }

void StartGame(engine::Application& app) {
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
    engine::Random::InitState(kDay);
    engine::SceneManager::Register(0, "Menu", [] {});
    engine::SceneManager::Register(1, "Game", BuildGameScene);
    engine::SceneManager::LoadScene("Game");
    app.RunFrames(2, kFrame);
    for (const Spot& spot : kDefence) Place(spot);
    DayNightManager::instance->dayNum = kDay;
}

// Counts every frame's allocations and, apart, those of the steady frames: a
// frame is steady when the live objects are the ones of the two frames before
// it. An object made late in a frame starts, and its collider gets its shape,
// in the next one, so that frame still pays for the making.
template <class Frame>
void Measure(engine::Application& app, benchmark::State& state, Frame frame) {
    long long all = 0;
    long long steady = 0;
    int steadyFrames = 0;
    bool settled = false;
    std::vector<engine::GameObject*> before = app.liveObjects();
    for (auto _ : state) {
        const long long start = test_support::Allocations();
        frame();
        const long long made = test_support::Allocations() - start;
        state.PauseTiming();
        std::vector<engine::GameObject*> after = app.liveObjects();
        const bool unchanged = after == before;
        if (unchanged && settled) {
            steady += made;
            ++steadyFrames;
        }
        settled = unchanged;
        before = std::move(after);
        all += made;
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(all), benchmark::Counter::kAvgIterations);
    state.counters["steady_frames"] = steadyFrames;
    state.counters["allocs_per_steady_frame"] =
        steadyFrames > 0 ? static_cast<double>(steady) / steadyFrames : 0.0;
}

void Measure(engine::Application& app, benchmark::State& state) {
    Measure(app, state, [&app] { app.Step(kFrame); });
}

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::Application app;
    app.RunFrames(60, kFrame);
    Measure(app, state);
}
BENCHMARK(BM_EmptySceneFrame)->Iterations(kFramesMeasured);

void BM_DayFrame(benchmark::State& state) {
    engine::Application app;
    StartGame(app);
    app.RunFrames(60 * 10, kFrame);  // production runs, the first labels have come and gone
    Measure(app, state);
    state.counters["night"] = DayNightManager::instance->isNight;
}
BENCHMARK(BM_DayFrame)->Iterations(kFramesMeasured);

void StartNight(engine::Application& app) {
    StartGame(app);
    DayNightManager::instance->time = DayNightManager::kNightStart - 0.1f;
}
constexpr int kNightWarmUpFrames = 60 * 25;  // the wave is out and reaches the towers

void ReportNight(benchmark::State& state) {
    state.counters["night"] = DayNightManager::instance->isNight;
    state.counters["enemies"] = static_cast<double>(EnemySpawner::instance->enemies.size());
}

void BM_NightFrame(benchmark::State& state) {
    engine::Application app;
    StartNight(app);
    app.RunFrames(kNightWarmUpFrames, kFrame);
    Measure(app, state);
    ReportNight(state);
}
BENCHMARK(BM_NightFrame)->Iterations(kFramesMeasured);

// A window with the software renderer attached to app; null (the benchmark
// skipped) when SDL cannot make one.
std::unique_ptr<engine::SdlBackend> OpenWindow(engine::Application& app, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::BackendOptions options;
    options.software = true;
    try {
        return std::make_unique<engine::SdlBackend>(app, options);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no window: ") + e.what()).c_str());
        return nullptr;
    }
}

void DrawnFrames(engine::SdlBackend& backend, int frames) {
    for (int i = 0; i < frames; ++i) backend.Frame(kFrame);
}

void MeasureDrawn(engine::Application& app, engine::SdlBackend& backend, benchmark::State& state) {
    Measure(app, state, [&backend] { backend.Frame(kFrame); });
    const auto& stats = app.GetSystem<engine::Renderer>().lastFrame();
    state.counters["sprites"] = stats.sprites;
    state.counters["uiItems"] = stats.uiItems;
    state.SetLabel(backend.rendererName());
}

// The window goes before the application, and the screen size it set with it.
void CloseWindow(std::unique_ptr<engine::SdlBackend>& backend) {
    backend.reset();
    engine::Screen::SetSize(1280, 720);
}

void BM_EmptySceneDrawnFrame(benchmark::State& state) {
    engine::Application app;
    auto backend = OpenWindow(app, state);
    if (!backend) return;
    DrawnFrames(*backend, 60);
    MeasureDrawn(app, *backend, state);
    CloseWindow(backend);
}
BENCHMARK(BM_EmptySceneDrawnFrame)->Iterations(kFramesMeasured);

void BM_DayDrawnFrame(benchmark::State& state) {
    engine::Application app;
    auto backend = OpenWindow(app, state);
    if (!backend) return;
    StartGame(app);
    DrawnFrames(*backend, 60 * 10);
    MeasureDrawn(app, *backend, state);
    state.counters["night"] = DayNightManager::instance->isNight;
    CloseWindow(backend);
}
BENCHMARK(BM_DayDrawnFrame)->Iterations(kFramesMeasured);

void BM_NightDrawnFrame(benchmark::State& state) {
    engine::Application app;
    auto backend = OpenWindow(app, state);
    if (!backend) return;
    StartNight(app);
    DrawnFrames(*backend, kNightWarmUpFrames);
    MeasureDrawn(app, *backend, state);
    ReportNight(state);
    CloseWindow(backend);
}
BENCHMARK(BM_NightDrawnFrame)->Iterations(kFramesMeasured);

}  // namespace
