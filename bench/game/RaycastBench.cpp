// One pointer test against the UI of the real game scene: the kept raycast
// list (checked against the live trees, then read) beside the walk of the
// whole draw list that every test used to make, by day and by night. At
// night the wave of day 8 is out with its health bars on world canvases.
// The pointer sits over the map, where the game asks most often. The third
// makes and removes a health bar on a world canvas before each test, as
// enemies and buildings come and go; the bar alone is its baseline.
#include <benchmark/benchmark.h>

#include <vector>

#include "combat/EnemySpawner.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/TilePlacement.hpp"
#include "world/GameManager.hpp"
#include "world/Tutorial.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::Vec2 kOverTheMap{640, 400};

void StartGame(engine::Application& app, bool night) {
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
    engine::Random::InitState(8);
    engine::SceneManager::Register(0, "Menu", [] {});
    engine::SceneManager::Register(1, "Game", BuildGameScene);
    engine::SceneManager::LoadScene("Game");
    app.RunFrames(2, kFrame);
    TilePlacement::Place(GameManager::BuildingType::CASTLE, 19, 12);
    TilePlacement::Place(GameManager::BuildingType::BALLISTA_TOWER, 22, 14);
    DayNightManager::instance->dayNum = 8;
    if (night) DayNightManager::instance->time = DayNightManager::kNightStart - 0.1f;
    app.RunFrames(60 * 20, kFrame);
}

bool WalkedHit(engine::Vec2 screen, std::vector<engine::ui::UiDrawItem>& items) {
    engine::ui::UiDrawList::Collect(items);
    for (const engine::ui::UiDrawItem& item : items)
        if (item.canvas->isScreenSpace() && item.graphic->raycastTarget && item.screenRect.Contains(screen) &&
            (!item.clipped || item.screenClip.Contains(screen)))
            return true;
    return false;
}

void BM_RaycastKept(benchmark::State& state) {
    engine::Application app;
    StartGame(app, state.range(0) != 0);
    auto& events = engine::ui::EventSystem::current();
    for (auto _ : state) benchmark::DoNotOptimize(events.AnyRaycastTargetAt(kOverTheMap));
    state.counters["enemies"] = static_cast<double>(EnemySpawner::instance->enemies.size());
}
BENCHMARK(BM_RaycastKept)->Arg(0)->Arg(1)->ArgName("night");

void BM_RaycastWalked(benchmark::State& state) {
    engine::Application app;
    StartGame(app, state.range(0) != 0);
    std::vector<engine::ui::UiDrawItem> items;
    for (auto _ : state) benchmark::DoNotOptimize(WalkedHit(kOverTheMap, items));
    state.counters["draw_items"] = static_cast<double>(items.size());
    state.counters["enemies"] = static_cast<double>(EnemySpawner::instance->enemies.size());
}
BENCHMARK(BM_RaycastWalked)->Arg(0)->Arg(1)->ArgName("night");

void MakeAndRemoveABar() {
    auto& holder = engine::GameObject::Create("bar");
    holder.AddComponent<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::WorldSpace;
    auto& fill = engine::GameObject::Create("fill", &holder.transform());
    fill.AddComponent<engine::ui::RectTransform>().Stretch();
    fill.AddComponent<engine::ui::Image>();
    engine::Destroy(holder);
}

void BM_BarThenRaycast(benchmark::State& state) {
    engine::Application app;
    StartGame(app, true);
    auto& events = engine::ui::EventSystem::current();
    const bool test = state.range(0) != 0;
    for (auto _ : state) {
        MakeAndRemoveABar();
        if (test) benchmark::DoNotOptimize(events.AnyRaycastTargetAt(kOverTheMap));
    }
}
BENCHMARK(BM_BarThenRaycast)->Arg(0)->Arg(1)->ArgName("test");

}  // namespace
