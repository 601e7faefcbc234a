#pragma once
// The shapes of a UI image in its own space (origin at the pivot, y up):
// the full outline and the part its fill leaves visible, as convex pieces.
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
namespace ui {
class Image;
}

// Both write over what their output held and keep its room.
class ImageMesher {
public:
    // `detail` is the image's size on screen in pixels (how finely curves are cut).
    static void Contour(const ui::Image& image, Rect rect, float detail, std::vector<Vec2>& out);
    // Convex pieces covering the visible part, into room.pieces: the whole
    // contour without a fill, a slice of it for horizontal and vertical
    // fills, pie slices of at most 90° for a radial fill. room.outline is
    // left holding the contour; room.cut and room.cutAgain are used up.
    static void FilledPieces(const ui::Image& image, Rect rect, float detail, Mesh::Scratch& room);

private:
    static void Radial(Vec2 centre, int origin, bool clockwise, float amount, Mesh::Scratch& room);
};

}  // namespace engine
