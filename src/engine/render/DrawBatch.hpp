#pragma once
// The drawing surface the world and UI painters share: triangles gathered
// into one SDL_RenderGeometry call per run of plain shapes, of shape masks
// (all from the one shape atlas) and of texts (all from the one text atlas),
// cut also by a clip change or by an atlas starting over. Plain shapes stay
// untextured on their own: sampling a texture for every pixel of a large
// shape costs a software GPU more than a switch. Where a run of masks is
// open, the world's plain shapes join it (they sample the atlas's white
// corner), so a scene of mixed sprites is still one draw.
#include <optional>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/render/Mesh.hpp"
#include "engine/render/ShapeAtlas.hpp"
#include "engine/render/SpriteMesher.hpp"
#include "engine/render/TextCache.hpp"

namespace engine {

class DrawBatch {
public:
    explicit DrawBatch(SDL_Renderer* renderer);

    SDL_Renderer* sdl() const { return renderer_; }
    TextCache& texts() { return texts_; }
    const TextCache& texts() const { return texts_; }
    ShapeAtlas& shapes() { return shapes_; }
    // Plain shapes added here are drawn in order, at the latest at Flush.
    Mesh& mesh() {
        StartRun(nullptr);
        return mesh_;
    }
    // Plain shapes that may join an open run of shape masks.
    Mesh& sharedMesh() {
        if (runTexture_ != shapes_.texture()) StartRun(nullptr);
        return mesh_;
    }
    // Quads textured from the shape atlas.
    Mesh& maskMesh() {
        StartRun(shapes_.texture());
        return mesh_;
    }
    void Flush();

    void Clear(Color color);
    // A text centred on label.centre, rotated by label.angleDegrees.
    void DrawLabel(const LabelDraw& label, bool bold);
    // A line of text drawn `scale` times its rendered size, centred on
    // `centre` and turned clockwise by angleDegrees.
    void DrawText(std::string_view text, int pixelSize, bool bold, Vec2 centre, float scale, Color color,
                  float angleDegrees);
    // Later drawing is limited to `clip` (window pixels); none lifts it.
    void SetClip(const std::optional<Rect>& clip);
    // Ends the frame: texts not used lately are freed.
    void EndFrame();

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    void ResetCounters() {
        drawCalls_ = 0;
        triangles_ = 0;
    }

private:
    void StartRun(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    TextCache texts_;
    ShapeAtlas shapes_;
    Mesh mesh_;
    std::vector<SDL_Vertex> vertices_;
    SDL_Texture* runTexture_ = nullptr;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
