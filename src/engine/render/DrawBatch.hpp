#pragma once
// The drawing surface the world and UI painters share: coloured triangles
// gathered into one SDL_RenderGeometry call per batch, cut only where a text
// texture or a clip change has to go between them.
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/render/Mesh.hpp"
#include "engine/render/SpriteMesher.hpp"
#include "engine/render/TextCache.hpp"

namespace engine {

class DrawBatch {
public:
    explicit DrawBatch(SDL_Renderer* renderer);

    SDL_Renderer* sdl() const { return renderer_; }
    TextCache& texts() { return texts_; }
    const TextCache& texts() const { return texts_; }
    // Triangles added here are drawn at the next Flush, in order.
    Mesh& mesh() { return mesh_; }
    void Flush();

    void Clear(Color color);
    // A text centred on label.centre, rotated by label.angleDegrees.
    void DrawLabel(const LabelDraw& label, bool bold);
    // A text texture drawn `scale` times its size, centred on `centre` and
    // turned clockwise by angleDegrees.
    void DrawText(const TextTexture& text, Vec2 centre, float scale, Color color, float angleDegrees);
    // Later drawing is limited to `clip` (window pixels); none lifts it.
    void SetClip(const std::optional<Rect>& clip);
    // Ends the frame: texts not used lately are freed.
    void EndFrame();

    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    SDL_Renderer* renderer_;
    TextCache texts_;
    Mesh mesh_;
    std::vector<SDL_Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace engine
