#pragma once
// Draws the world's render components for one frame through the main
// camera's view. Circles, rounded rectangles and their outlines become quads
// masked from the shape atlas; rectangles, polygons and lines stay triangles
// and share the masks' run. Sprites wholly outside the window are skipped.
#include "engine/render/Affine.hpp"
#include "engine/render/DrawBatch.hpp"
#include "engine/render/SpriteMesher.hpp"

namespace engine {

class SpriteRenderer;
class LineRenderer;
struct ShapeMask;

class WorldPainter {
public:
    struct Counts {
        int sprites = 0;
        int lines = 0;
        int labels = 0;
    };

    // useMasks false draws every shape as triangles (the reference the masks are held to).
    WorldPainter(DrawBatch& batch, const WorldView& view, Vec2 screenSize, bool useMasks)
        : batch_(batch), view_(view), screen_(screenSize), useMasks_(useMasks && batch.shapes().texture()) {}

    void Paint(const SpriteRenderer& sprite);
    void Paint(const LineRenderer& line);

    DrawBatch& batch() { return batch_; }
    const WorldView& view() const { return view_; }
    const Counts& counts() const { return counts_; }

private:
    void PaintMasked(const SpriteRenderer& sprite, const SpritePlace& place);
    // One quad over the shape of half size `half` (local units) centred on `centre`.
    void AddMask(const SpritePlace& place, Vec2 centre, Vec2 half, const ShapeMask& mask, Color color);
    ShapeMask MaskFor(const SpriteRenderer& sprite, const SpritePlace& place, Vec2 half, float radius, float band);

    DrawBatch& batch_;
    WorldView view_;
    Vec2 screen_;
    bool useMasks_;
    Counts counts_;
};

}  // namespace engine
