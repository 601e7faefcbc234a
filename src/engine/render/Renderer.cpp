#include "engine/render/Renderer.hpp"

#include <map>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderComponent.hpp"
#include "engine/render/UiPainter.hpp"
#include "engine/render/WorldPainter.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

struct Renderer::UiItems {
    std::vector<ui::UiDrawItem> screen;
    std::map<const ui::Canvas*, std::vector<ui::UiDrawItem>> world;

    static UiItems Collect() {
        UiItems out;
        for (ui::UiDrawItem& item : ui::UiDrawList::Collect()) {
            if (item.canvas->isScreenSpace()) {
                out.screen.push_back(std::move(item));
            } else {
                out.world[item.canvas].push_back(std::move(item));
            }
        }
        return out;
    }
};

void Renderer::Attach(SDL_Renderer* renderer) {
    batch_.reset();
    if (renderer) batch_ = std::make_unique<DrawBatch>(renderer);
}

void Renderer::AfterLateUpdate() {
    if (!batch_) return;
    stats_ = {};
    batch_->ResetCounters();
    batch_->SetClip(std::nullopt);
    UiItems ui = UiItems::Collect();
    DrawWorld(ui);
    DrawScreenUi(ui);
    batch_->EndFrame();
    stats_.drawCalls = batch_->drawCalls();
    stats_.triangles = batch_->triangles();
}

void Renderer::DrawWorld(const UiItems& ui) {
    Camera* camera = Camera::main();
    batch_->Clear(camera ? camera->backgroundColor : Camera{}.backgroundColor);
    if (!camera) return;
    WorldView view = WorldView::Of(camera->transform().position(), camera->orthographicSize, Screen::width(),
                                   Screen::height());
    Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    WorldPainter painter(*batch_, view, screen, shapeMasks_);
    std::vector<const ui::Canvas*> canvases;
    for (const auto& [canvas, items] : ui.world) canvases.push_back(canvas);
    for (const WorldDrawable& d : queue_.Sorted(canvases, Application::Current().liveComponents())) {
        if (d.component) {
            d.component->Draw(painter);
        } else if (auto it = ui.world.find(d.canvas); it != ui.world.end()) {
            UiPainter canvasPainter(*batch_);
            for (const ui::UiDrawItem& item : it->second) canvasPainter.Paint(item, view.AsAffine());
            stats_.uiItems += static_cast<int>(it->second.size());
        }
    }
    batch_->Flush();
    stats_.sprites = painter.counts().sprites;
    stats_.lines = painter.counts().lines;
    stats_.labels = painter.counts().labels;
}

void Renderer::DrawScreenUi(const UiItems& ui) {
    UiPainter painter(*batch_);
    for (const ui::UiDrawItem& item : ui.screen) {
        painter.Paint(item, UiPainter::ScreenCanvasToScreen(item.canvas->scaleFactor(), Screen::height()));
    }
    stats_.uiItems += static_cast<int>(ui.screen.size());
}

RgbaImage Renderer::ReadPixels() const {
    RgbaImage image;
    if (!batch_) return image;
    SDL_Renderer* r = batch_->sdl();
    if (SDL_GetRendererOutputSize(r, &image.width, &image.height) != 0) return {};
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) return {};
    return image;
}

}  // namespace engine
