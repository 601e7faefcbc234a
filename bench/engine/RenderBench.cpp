// Frame time of the renderer in a real window (run under Xvfb): the main menu,
// and a busy scene of 2,000 sprites and 50 texts, each with the accelerated
// renderer (argument 0) and with the software one (argument 1). A frame is a
// full loop turn: events, step, drawing and present.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/MenuScene.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 30;

// shapes: how many kinds of shape to cycle through (1: rectangles only).
void BusyScene(int shapeKinds) {
    GameObject::Create("Main Camera").AddComponent<Camera>().orthographicSize = 8;
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> x(-14, 14), y(-8, 8), size(0.2f, 0.9f), hue(0.2f, 1);
    const Shape shapes[] = {Shape::Rectangle, Shape::RoundedRectangle, Shape::Circle};
    for (int i = 0; i < 2000; ++i) {
        auto& s = GameObject::Create("Sprite", Vec2{x(rng), y(rng)}).AddComponent<SpriteRenderer>();
        s.shape = shapes[i % shapeKinds];
        s.size = {size(rng), size(rng)};
        s.fill = {hue(rng), hue(rng), hue(rng), 1};
        s.outline = Color::Black();
        s.outlineWidth = i % 4 == 0 ? 0.04f : 0;
        s.sortingOrder = i % 7;
        s.transform().SetLocalRotation(static_cast<float>(i % 90));
    }
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    for (int i = 0; i < 50; ++i) {
        auto& label = GameObject::Create("Text", &canvas.transform());
        auto& rt = label.AddComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = {130.0f + 250.0f * static_cast<float>(i % 5), 40.0f + 68.0f * static_cast<float>(i / 5)};
        rt.sizeDelta = {240, 60};
        auto& text = label.AddComponent<ui::Text>();
        text.text = "Wood " + std::to_string(150 + i * 37) + "  Crystals " + std::to_string(90 + i * 11);
        text.fontSize = 18 + static_cast<float>(i % 3) * 4;
    }
}

void CameraOnly() { GameObject::Create("Main Camera").AddComponent<Camera>(); }
void MenuOnly() { MenuScene::Build(MenuSceneSettings{}); }
void MixedShapes() { BusyScene(3); }
void RectanglesOnly() { BusyScene(1); }

void RunScene(benchmark::State& state, void (*build)()) {
    Prefs::OpenInMemory();
    Application app;
    SceneManager::Register(0, "Bench", build);
    BackendOptions options;
    options.software = state.range(0) == 1;
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(app, options);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no display: ") + e.what()).c_str());
        return;
    }
    if (options.software == backend->accelerated()) {
        state.SkipWithError("the asked-for renderer is not available");
        return;
    }
    SceneManager::LoadScene(0);
    for (int i = 0; i < kWarmUpFrames; ++i) backend->Frame(kFrame);
    for (auto _ : state) backend->Frame(kFrame);
    const auto& stats = app.GetSystem<Renderer>().lastFrame();
    state.counters["sprites"] = stats.sprites;
    state.counters["uiItems"] = stats.uiItems;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.SetLabel(backend->rendererName());
    backend.reset();
    Screen::SetSize(1280, 720);
    Prefs::Close();
}

// Clear and present only: what any frame costs in this window.
void BM_EmptyFrame(benchmark::State& state) { RunScene(state, CameraOnly); }
void BM_MenuFrame(benchmark::State& state) { RunScene(state, MenuOnly); }
// Rectangles, circles and rounded rectangles, a quarter of them outlined.
void BM_Sprites2000Texts50Frame(benchmark::State& state) { RunScene(state, MixedShapes); }
// Plain rectangles, the cheapest sprites: the floor of the cost per sprite.
void BM_Rectangles2000Texts50Frame(benchmark::State& state) { RunScene(state, RectanglesOnly); }

BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Iterations(300)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Iterations(300)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites2000Texts50Frame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Rectangles2000Texts50Frame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
