#pragma once
// The shapes of a UI image in its own space (origin at the pivot, y up):
// the full outline and the part its fill leaves visible, as convex pieces.
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {
namespace ui {
class Image;
}

class ImageMesher {
public:
    using Polygon = std::vector<Vec2>;

    // `detail` is the image's size on screen in pixels (how finely curves are cut).
    static Polygon Contour(const ui::Image& image, Rect rect, float detail);
    // Convex pieces covering the visible part: the whole contour without a
    // fill, a slice of it for horizontal and vertical fills, pie slices of at
    // most 90° for a radial fill.
    static std::vector<Polygon> FilledPieces(const ui::Image& image, Rect rect, float detail);

private:
    static std::vector<Polygon> Radial(const Polygon& contour, Vec2 centre, int origin, bool clockwise, float amount);
};

}  // namespace engine
