/*
 * Draws one frame after the late updates: the UI list is collected and split, the world is drawn
 * in queue order with its canvases in between, and the screen UI goes on top. Both passes share
 * one DrawBatch, whose counters end up in the statistics. Until Attach supplies an SDL renderer
 * there is no batch and nothing is drawn.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderComponent.hpp"
#include "engine/render/detail/UiPainter.hpp"
#include "engine/render/WorldPainter.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

// The frame's UI draw list split by canvas. Each root canvas's items come
// together in the list; a world canvas keeps the runs of its items, so that
// drawing it walks them in list order. The lists are kept from frame to
// frame and only cleared.
struct Renderer::UiItems {
    struct Run {
        const ui::Canvas* canvas;
        std::size_t begin, end;
    };
    std::vector<ui::UiDrawItem> all;
    std::vector<Run> worldRuns;
    std::vector<const ui::Canvas*> worldCanvases;

    void Collect() {
        ui::UiDrawList::Collect(all);
        worldRuns.clear();
        worldCanvases.clear();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const ui::Canvas* canvas = all[i].canvas;
            if (canvas->isScreenSpace()) continue;
            // A run grows only while its canvas's items are adjacent. Items of world canvases A,
            // A, B give the runs 0 to 2 and 2 to 3, the end being exclusive.
            if (!worldRuns.empty() && worldRuns.back().canvas == canvas && worldRuns.back().end == i) {
                ++worldRuns.back().end;
                continue;
            }
            worldRuns.push_back({canvas, i, i + 1});
            // A canvas with several runs is listed once, since DrawWorldCanvas paints all its runs
            // in one go; a second entry would paint them twice.
            if (std::find(worldCanvases.begin(), worldCanvases.end(), canvas) == worldCanvases.end()) {
                worldCanvases.push_back(canvas);
            }
        }
    }
};

// The constructor and destructor are defined here because unique_ptr needs the complete UiItems to
// delete it.
Renderer::Renderer() : ui_(std::make_unique<UiItems>()) {}
Renderer::~Renderer() = default;

// The old batch is destroyed before a new one is made. Passing null just detaches, after which
// AfterLateUpdate does nothing and ReadPixels returns an empty image.
void Renderer::Attach(SDL_Renderer* renderer) {
    batch_.reset();
    if (renderer) batch_ = std::make_unique<DrawBatch>(renderer);
}

void Renderer::AfterLateUpdate() {
    if (!batch_) return;
    stats_ = {};
    batch_->ResetCounters();
    // A clip left over from the previous frame would otherwise limit this one.
    batch_->SetClip(std::nullopt);
    ui_->Collect();
    DrawWorld(*ui_);
    DrawScreenUi(*ui_);
    batch_->EndFrame();
    stats_.drawCalls = batch_->drawCalls();
    stats_.triangles = batch_->triangles();
}

void Renderer::DrawWorld(const UiItems& ui) {
    Camera* camera = Camera::main();
    batch_->Clear(camera ? camera->backgroundColor : Camera::kDefaultBackground);
    // Without a camera the world and its canvases are skipped, but the window has been cleared and
    // the screen UI is still drawn.
    if (!camera) return;
    WorldView view = WorldView::Of(camera->transform().position(), camera->orthographicSize, Screen::width(),
                                   Screen::height());
    Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    WorldPainter painter(*batch_, view, screen, shapeMasks_);
    for (const WorldDrawable& d : queue_.Sorted(ui.worldCanvases, Application::Current().liveComponents())) {
        if (d.component) {
            d.component->Draw(painter);
        } else {
            DrawWorldCanvas(ui, *d.canvas, view.AsAffine());
        }
    }
    // Sends out the world's remaining triangles before any screen UI is painted.
    batch_->Flush();
    stats_.sprites = painter.counts().sprites;
    stats_.lines = painter.counts().lines;
    stats_.labels = painter.counts().labels;
}

void Renderer::DrawWorldCanvas(const UiItems& ui, const ui::Canvas& canvas, const Affine& worldToScreen) {
    UiPainter painter(*batch_);
    for (const UiItems::Run& run : ui.worldRuns) {
        // Runs of other canvases are passed over; those of this one are painted in list order, so
        // later items cover earlier ones.
        if (run.canvas != &canvas) continue;
        for (std::size_t i = run.begin; i < run.end; ++i) painter.Paint(ui.all[i], worldToScreen);
        stats_.uiItems += static_cast<int>(run.end - run.begin);
    }
}

void Renderer::DrawScreenUi(const UiItems& ui) {
    UiPainter painter(*batch_);
    for (const ui::UiDrawItem& item : ui.all) {
        if (!item.canvas->isScreenSpace()) continue;
        painter.Paint(item, UiPainter::ScreenCanvasToScreen(item.canvas->scaleFactor(), Screen::height()));
        ++stats_.uiItems;
    }
}

RgbaImage Renderer::ReadPixels() const {
    RgbaImage image;
    if (!batch_) return image;
    SDL_Renderer* r = batch_->sdl();
    // Failures return a fresh image, because `image` may already hold a size without valid pixels
    // to go with it.
    if (SDL_GetRendererOutputSize(r, &image.width, &image.height) != 0) return {};
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    // RGBA32 means the byte order R, G, B, A on any platform. The pitch of width * 4 leaves no
    // padding between rows, matching the size PngWriter::Encode checks for.
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) return {};
    return image;
}

}  // namespace engine
