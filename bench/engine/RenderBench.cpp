// Frame time of the renderer in a real window (run under Xvfb): the main menu,
// and busy scenes of 2,000 sprites and 50 texts, each with the accelerated
// renderer (argument 0) and with the software one (argument 1). A frame is a
// full loop turn: events, step, drawing and present.
//
// The Baseline benchmarks are the floor to hold the busy scenes to: a bare
// SDL program in the same window drawing the same sprites (same places,
// sizes, turns, colours and order), all in one SDL_RenderGeometry call, then
// 50 texts rendered once onto one texture, drawn in a second call. Each
// sprite is one quad: rectangles untextured and unblended; circles (ellipses)
// and rounded rectangles blended from one 64-pixel mask of a disc or of a
// rounded square, whatever their size or proportions (the cheapest textured
// quad there is, though its corners are not the sprite's); an outlined
// sprite is a black quad a little larger under its fill quad. A mask holds
// its shape's soft edge whole, as the game's do: the quad reaches a texel
// past the contour on each side, where the edge fades out.
//
// The CPU column is the whole process's, the software GPU's threads
// included: on a busy machine it varies less than the real time does.
// Compare runs made with --benchmark_enable_random_interleaving=true, so
// that a change of load does not fall on one benchmark only.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FontLookup.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ShapeAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/MenuScene.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 30;
constexpr int kSprites = 2000;
constexpr int kTexts = 50;
constexpr float kOrthographicSize = 8;
constexpr float kPixelsPerUnit = 720 / (2 * kOrthographicSize);

struct SpriteSpec {
    Shape shape;
    Vec2 position, size;
    Color fill;
    bool outlined;
    int order;
    float rotation;
};

struct TextSpec {
    std::string text;
    Vec2 centre;  // canvas units, y up
    int pixels;
};

// The same sprites for the engine and the bare program; kinds cycle through `shapes`.
std::vector<SpriteSpec> Sprites(const std::vector<Shape>& shapes) {
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> x(-14, 14), y(-8, 8), size(0.2f, 0.9f), hue(0.2f, 1);
    std::vector<SpriteSpec> out;
    for (int i = 0; i < kSprites; ++i) {
        SpriteSpec s{shapes[static_cast<std::size_t>(i) % shapes.size()], {}, {}, {}, i % 4 == 0, i % 7,
                     static_cast<float>(i % 90)};
        s.position = {x(rng), y(rng)};
        s.size = {size(rng), size(rng)};
        s.fill = {hue(rng), hue(rng), hue(rng), 1};
        out.push_back(s);
    }
    return out;
}

std::vector<TextSpec> Texts() {
    std::vector<TextSpec> out;
    for (int i = 0; i < kTexts; ++i) {
        out.push_back({"Wood " + std::to_string(150 + i * 37) + "  Crystals " + std::to_string(90 + i * 11),
                       {130.0f + 250.0f * static_cast<float>(i % 5), 40.0f + 68.0f * static_cast<float>(i / 5)},
                       18 + (i % 3) * 4});
    }
    return out;
}

constexpr float kOutlineWidth = 0.04f;

void BusyScene(const std::vector<Shape>& shapes) {
    GameObject::Create("Main Camera").AddComponent<Camera>().orthographicSize = kOrthographicSize;
    for (const SpriteSpec& spec : Sprites(shapes)) {
        auto& s = GameObject::Create("Sprite", spec.position).AddComponent<SpriteRenderer>();
        s.shape = spec.shape;
        s.size = spec.size;
        s.fill = spec.fill;
        s.outline = Color::Black();
        s.outlineWidth = spec.outlined ? kOutlineWidth : 0;
        s.sortingOrder = spec.order;
        s.transform().SetLocalRotation(spec.rotation);
    }
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    for (const TextSpec& spec : Texts()) {
        auto& label = GameObject::Create("Text", &canvas.transform());
        auto& rt = label.AddComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = spec.centre;
        rt.sizeDelta = {240, 60};
        auto& text = label.AddComponent<ui::Text>();
        text.text = spec.text;
        text.fontSize = static_cast<float>(spec.pixels);
    }
}

const std::vector<Shape> kMixed{Shape::Rectangle, Shape::RoundedRectangle, Shape::Circle};

void CameraOnly() { GameObject::Create("Main Camera").AddComponent<Camera>(); }
void MenuOnly() { MenuScene::Build(MenuSceneSettings{}); }
void MixedShapes() { BusyScene(kMixed); }
void RectanglesOnly() { BusyScene({Shape::Rectangle}); }
void CirclesOnly() { BusyScene({Shape::Circle}); }
void RoundedOnly() { BusyScene({Shape::RoundedRectangle}); }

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
    state.counters["masks"] = static_cast<double>(app.GetSystem<Renderer>().cachedShapeCount());
    state.SetLabel(backend->rendererName());
    backend.reset();
    Screen::SetSize(1280, 720);
    Prefs::Close();
}

// ---- the bare SDL program ----------------------------------------------------

// One texture: a white corner (rectangles), a disc and a rounded square,
// each kShape texels across in a slot a texel wider on each side.
constexpr int kShape = 64;
constexpr float kMaskReach = (kShape + 2.0f) / kShape;  // the quad over the shape's size

SDL_Texture* MaskTexture(SDL_Renderer* renderer, SDL_FRect& disc, SDL_FRect& rounded) {
    constexpr int kSide = kShape + 2, kWidth = 2 * kSide + 4;
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth * kSide), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels[static_cast<std::size_t>(y * kWidth + x)] = 0xffffffffu;
    const ShapeMaskKey shapes[2] = {{{kShape, kShape}, 0, 0, true}, {{kShape, kShape}, kShape * 0.2f, 0, false}};
    for (int k = 0; k < 2; ++k) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                Vec2 p{static_cast<float>(x) + 0.5f - kSide / 2.0f, static_cast<float>(y) + 0.5f - kSide / 2.0f};
                auto alpha = static_cast<Uint32>(ShapeAtlas::Coverage(shapes[k], p) * 255);
                pixels[static_cast<std::size_t>(y * kWidth + 4 + k * kSide + x)] = alpha << 24 | 0xffffffu;
            }
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kSide);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    float w = kWidth;
    disc = {4 / w, 0, (4 + kSide) / w, 1};
    rounded = {(4 + kSide) / w, 0, (4 + 2 * kSide) / w, 1};
    return texture;
}

struct BareFrame {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Quad(const SpriteSpec& s, Vec2 size, SDL_Color color, const SDL_FRect& uv) {
        Vec2 centre{640 + s.position.x * kPixelsPerUnit, 360 - s.position.y * kPixelsPerUnit};
        Vec2 half = size * (kPixelsPerUnit / 2);
        const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        const SDL_FPoint uvs[4] = {{uv.x, uv.y}, {uv.w, uv.y}, {uv.w, uv.h}, {uv.x, uv.h}};
        int first = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 p = centre + mathf::Rotate(local[i], -s.rotation);
            vertices.push_back({{p.x, p.y}, color, uvs[i]});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }
};

void RunBare(benchmark::State& state, const std::vector<Shape>& shapes) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Nightkeep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, state.range(0) == 1 ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    TTF_Init();
    TTF_Font* fonts[3] = {};
    const std::string regular = FontLookup::Find(false);
    for (int i = 0; i < 3; ++i) fonts[i] = TTF_OpenFont(regular.c_str(), 18 + 4 * i);
    // All texts on one texture, drawn in one call after the sprites.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    BareFrame texts;
    int x = 0, y = 0, rowHeight = 0;
    for (const TextSpec& t : Texts()) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(fonts[(t.pixels - 18) / 4], t.text.c_str(), {255, 255, 255, 255});
        if (x + s->w > sheet->w) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        SDL_Rect at{x, y, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, sheet, &at);
        SDL_FRect uv{static_cast<float>(x) / 1024, static_cast<float>(y) / 1024, static_cast<float>(x + s->w) / 1024,
                     static_cast<float>(y + s->h) / 1024};
        Vec2 world = (t.centre - Vec2{640, 360}) / kPixelsPerUnit;
        SpriteSpec place{Shape::Rectangle, world, {}, {}, false, 0, 0};
        texts.Quad(place, Vec2{static_cast<float>(s->w), static_cast<float>(s->h)} / kPixelsPerUnit,
                   {255, 255, 255, 255}, uv);
        x += s->w;
        rowHeight = std::max(rowHeight, s->h);
        SDL_FreeSurface(s);
    }
    SDL_Texture* textSheet = SDL_CreateTextureFromSurface(renderer, sheet);
    SDL_SetTextureBlendMode(textSheet, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(sheet);
    SDL_FRect disc, rounded, white{0, 0, 0, 0};
    SDL_Texture* masks = MaskTexture(renderer, disc, rounded);
    std::vector<SpriteSpec> sprites = Sprites(shapes);
    std::stable_sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    bool textured = std::any_of(sprites.begin(), sprites.end(), [](const auto& s) { return s.shape != Shape::Rectangle; });
    BareFrame frame;
    auto step = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 0x1b, 0x26, 0x30, 255);
        SDL_RenderClear(renderer);
        frame.vertices.clear();
        frame.indices.clear();
        for (const SpriteSpec& s : sprites) {
            const SDL_FRect& uv = s.shape == Shape::Circle ? disc : s.shape == Shape::Rectangle ? white : rounded;
            const float reach = s.shape == Shape::Rectangle ? 1 : kMaskReach;
            if (s.outlined) frame.Quad(s, (s.size + Vec2{kOutlineWidth, kOutlineWidth}) * reach, {0, 0, 0, 255}, uv);
            auto c = [](float v) { return static_cast<Uint8>(v * 255); };
            frame.Quad(s, (s.outlined ? s.size - Vec2{kOutlineWidth, kOutlineWidth} : s.size) * reach,
                       {c(s.fill.r), c(s.fill.g), c(s.fill.b), 255}, uv);
        }
        SDL_SetRenderDrawBlendMode(renderer, textured ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, textured ? masks : nullptr, frame.vertices.data(),
                           static_cast<int>(frame.vertices.size()), frame.indices.data(),
                           static_cast<int>(frame.indices.size()));
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, textSheet, texts.vertices.data(), static_cast<int>(texts.vertices.size()),
                           texts.indices.data(), static_cast<int>(texts.indices.size()));
        SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    for (auto _ : state) step();
    state.counters["triangles"] = static_cast<double>((frame.indices.size() + texts.indices.size()) / 3);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "unknown");
    SDL_DestroyTexture(textSheet);
    SDL_DestroyTexture(masks);
    for (TTF_Font* f : fonts) TTF_CloseFont(f);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// Clear and present only: what any frame costs in this window.
void BM_EmptyFrame(benchmark::State& state) { RunScene(state, CameraOnly); }
void BM_MenuFrame(benchmark::State& state) { RunScene(state, MenuOnly); }
// Rectangles, circles and rounded rectangles, a quarter of them outlined.
void BM_Sprites2000Texts50Frame(benchmark::State& state) { RunScene(state, MixedShapes); }
// Plain rectangles, the cheapest sprites: the floor of the cost per sprite.
void BM_Rectangles2000Texts50Frame(benchmark::State& state) { RunScene(state, RectanglesOnly); }
void BM_Circles2000Texts50Frame(benchmark::State& state) { RunScene(state, CirclesOnly); }
void BM_RoundedRectangles2000Texts50Frame(benchmark::State& state) { RunScene(state, RoundedOnly); }
void BM_BaselineRectangles2000Texts50Frame(benchmark::State& state) { RunBare(state, {Shape::Rectangle}); }
void BM_BaselineCircles2000Texts50Frame(benchmark::State& state) { RunBare(state, {Shape::Circle}); }
void BM_BaselineRoundedRectangles2000Texts50Frame(benchmark::State& state) { RunBare(state, {Shape::RoundedRectangle}); }
void BM_BaselineSprites2000Texts50Frame(benchmark::State& state) { RunBare(state, kMixed); }

// Repetitions come from the command line (--benchmark_repetitions=10).
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
#define NK_BUSY_BENCH(name)                                                                                          \
    BENCHMARK(name)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime() \
        ->MeasureProcessCPUTime()
NK_BUSY_BENCH(BM_BaselineRectangles2000Texts50Frame);
NK_BUSY_BENCH(BM_Rectangles2000Texts50Frame);
NK_BUSY_BENCH(BM_BaselineCircles2000Texts50Frame);
NK_BUSY_BENCH(BM_Circles2000Texts50Frame);
NK_BUSY_BENCH(BM_BaselineRoundedRectangles2000Texts50Frame);
NK_BUSY_BENCH(BM_RoundedRectangles2000Texts50Frame);
NK_BUSY_BENCH(BM_BaselineSprites2000Texts50Frame);
NK_BUSY_BENCH(BM_Sprites2000Texts50Frame);

}  // namespace
