/*
 * Turns a UI image into convex polygons. Contour builds the outline around the origin and moves it
 * to the rect's centre; FilledPieces then cuts that outline down to the visible part. Straight
 * fills need one half-plane cut, while radial fills go through Radial, which makes two cuts for
 * each slice. Clipping a convex outline keeps it convex, so the pieces can be filled as they are.
 */
#include "engine/render/ImageMesher.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
namespace {

using Polygon = ImageMesher::Polygon;

Polygon Shifted(Polygon points, Vec2 by) {
    for (Vec2& p : points) p += by;
    return points;
}

// Where each radial origin starts, in degrees counter-clockwise from +x.
float RadialStart(int origin) {
    switch (origin) {
        case ui::Image::kRadialRight: return 0;
        case ui::Image::kRadialTop: return 90;
        case ui::Image::kRadialLeft: return 180;
        default: return 270;
    }
}

Vec2 Direction(float degrees) {
    float a = degrees * mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

Polygon ImageMesher::Contour(const ui::Image& image, Rect rect, float detail) {
    Vec2 half{rect.w / 2, rect.h / 2};
    Polygon shape;
    switch (image.shape) {
        case ui::ImageShape::Rectangle: shape = contour::Rectangle(half); break;
        case ui::ImageShape::RoundedRectangle: {
            // `detail` spans the longer side: at 200 pixels over a 100 by 50 rect, one unit is 2
            // pixels and a corner radius of 10 counts as 20. The floor keeps an empty rect from
            // dividing by zero.
            float pixelsPerUnit = detail / std::max(std::max(rect.w, rect.h), 1e-4f);
            shape = contour::RoundedRectangle(half, image.cornerRadius,
                                              contour::ArcSegments(image.cornerRadius * pixelsPerUnit, 90));
            break;
        }
        case ui::ImageShape::Circle:
            shape = contour::Ellipse(half, contour::ArcSegments(detail / 2, 360));
            break;
    }
    return Shifted(std::move(shape), rect.Center());
}

std::vector<Polygon> ImageMesher::FilledPieces(const ui::Image& image, Rect rect, float detail) {
    Polygon shape = Contour(image, rect, detail);
    float amount = image.fillAmount;
    // A full or missing fill skips the cutting; without a fill method the amount is ignored, even
    // at 0.
    if (image.fillMethod == ui::FillMethod::None || amount >= 1) return {shape};
    if (amount <= 0) return {};
    switch (image.fillMethod) {
        case ui::FillMethod::Horizontal:
            if (image.fillOrigin == ui::Image::kOriginRight) {
                // The normal points to the side that stays. With x 0, width 100 and amount 0.25
                // the cut lies at 75 and keeps 75 to 100; the left origin cuts at 25 and keeps
                // what is below it.
                return {contour::ClipHalfPlane(shape, {rect.x + rect.w * (1 - amount), 0}, {1, 0})};
            }
            return {contour::ClipHalfPlane(shape, {rect.x + rect.w * amount, 0}, {-1, 0})};
        case ui::FillMethod::Vertical:
            if (image.fillOrigin == ui::Image::kOriginTop) {
                return {contour::ClipHalfPlane(shape, {0, rect.y + rect.h * (1 - amount)}, {0, 1})};
            }
            return {contour::ClipHalfPlane(shape, {0, rect.y + rect.h * amount}, {0, -1})};
        case ui::FillMethod::Radial360:
            return Radial(shape, rect.Center(), image.fillOrigin, image.fillClockwise, amount);
        case ui::FillMethod::None: break;
    }
    return {shape};
}

// The pie is cut in slices of at most 90°, each convex, so that every piece
// is the contour clipped by the two rays that bound it.
std::vector<Polygon> ImageMesher::Radial(const Polygon& contour, Vec2 centre, int origin, bool clockwise,
                                         float amount) {
    float start = RadialStart(origin);
    float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    // An amount of 0.3 sweeps 108°, giving two slices of 54°. The small subtraction stops rounding
    // from adding a slice at exact multiples of 90°, and a tiny sweep still gets one.
    int slices = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0f - 1e-4f)));
    std::vector<Polygon> pieces;
    for (int i = 0; i < slices; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(slices);
        float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(slices);
        // A clockwise sweep runs downwards; the two normals below point into the slice only when
        // a0 is the smaller angle.
        if (a1 < a0) std::swap(a0, a1);
        Vec2 d0 = Direction(a0), d1 = Direction(a1);
        // The first normal is d0 turned 90° counter-clockwise, the second d1 turned 90° clockwise.
        // For 0° to 90° they are (0, 1) and (1, 0), which keeps the quarter above and right of the
        // centre.
        Polygon piece = contour::ClipHalfPlane(contour, centre, {-d0.y, d0.x});
        piece = contour::ClipHalfPlane(piece, centre, {d1.y, -d1.x});
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace engine
