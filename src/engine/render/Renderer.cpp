#include "engine/render/Renderer.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

void Renderer::Attach(SDL_Renderer* renderer) {
    batch_.reset();
    if (renderer) batch_ = std::make_unique<DrawBatch>(renderer);
}

void Renderer::AfterLateUpdate() {
    if (!batch_) return;
    stats_ = {};
    batch_->ResetCounters();
    batch_->SetClip(std::nullopt);
    DrawWorld();
    DrawUi();
    batch_->EndFrame();
    stats_.drawCalls = batch_->drawCalls();
}

void Renderer::DrawWorld() {
    Camera* camera = Camera::main();
    batch_->Clear(camera ? camera->backgroundColor : Camera{}.backgroundColor);
    if (!camera) return;
    WorldView view = WorldView::Of(camera->transform().position(), camera->orthographicSize, Screen::width(),
                                   Screen::height());
    Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (const WorldDrawable& d : RenderQueue::Collect(Application::Current().liveComponents())) {
        if (d.line) {
            SpriteMesher::Append(batch_->mesh(), *d.line, view);
            ++stats_.lines;
            continue;
        }
        ++stats_.sprites;
        if (auto label = SpriteMesher::Append(batch_->mesh(), *d.sprite, view, screen)) {
            batch_->DrawLabel(*label, true);
            ++stats_.labels;
        }
    }
    batch_->Flush();
}

void Renderer::DrawUi() {}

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
