#pragma once
// Draws each frame after LateUpdate: the world through the main camera
// (render components by sorting layer and order), then the UI canvases on
// top. Without an attached SDL renderer (headless runs) it draws nothing.
#include <memory>

#include <SDL.h>

#include "engine/core/System.hpp"
#include "engine/render/Affine.hpp"
#include "engine/render/DrawBatch.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/RenderQueue.hpp"

namespace engine {

class Renderer : public System {
public:
    // After every other system, so that the frame is drawn as it ends.
    static constexpr int kOrder = 1000;

    struct FrameStats {
        int sprites = 0;
        int lines = 0;
        int labels = 0;
        int uiItems = 0;
        int drawCalls = 0;
        int triangles = 0;
    };

    Renderer();
    ~Renderer() override;

    int order() const override { return kOrder; }
    void AfterLateUpdate() override;

    // Starts drawing into renderer; nullptr stops and frees the textures,
    // which must happen before the SDL renderer goes away.
    void Attach(SDL_Renderer* renderer);
    bool attached() const { return batch_ != nullptr; }
    // The frame drawn so far (call before SDL_RenderPresent).
    RgbaImage ReadPixels() const;
    const FrameStats& lastFrame() const { return stats_; }
    std::size_t cachedTextCount() const { return batch_ ? batch_->texts().size() : 0; }
    std::size_t cachedShapeCount() const { return batch_ ? batch_->shapes().size() : 0; }

    // The enabled render components on active objects (they join and leave by themselves).
    RenderQueue& queue() { return queue_; }
    // Off: circles and rounded rectangles are drawn as triangles instead of atlas quads.
    void SetShapeMasks(bool on) { shapeMasks_ = on; }

private:
    struct UiItems;
    void DrawWorld(const UiItems& ui);
    void DrawWorldCanvas(const UiItems& ui, const ui::Canvas& canvas, const Affine& worldToScreen);
    void DrawScreenUi(const UiItems& ui);

    RenderQueue queue_;
    std::unique_ptr<UiItems> ui_;
    std::unique_ptr<DrawBatch> batch_;
    bool shapeMasks_ = true;
    FrameStats stats_;
};

}  // namespace engine
