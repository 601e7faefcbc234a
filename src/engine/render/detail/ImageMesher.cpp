/*
 * Builds the outline of a UI image and cuts it down to the part its fill shows. FilledPieces first
 * writes the whole contour to room.outline, then clips that contour by one line for straight fills
 * or by pairs of rays in Radial, collecting the results in room.pieces. The outline itself is
 * never cut, so it can still be stroked afterwards.
 */
#include "engine/render/detail/ImageMesher.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
namespace {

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

void ImageMesher::Contour(const ui::Image& image, Rect rect, float detail, std::vector<Vec2>& out) {
    Vec2 half{rect.w / 2, rect.h / 2};
    switch (image.shape) {
        case ui::ImageShape::Rectangle: contour::Rectangle(half, out); break;
        case ui::ImageShape::RoundedRectangle: {
            // Turns the corner radius into pixels, so larger corners on screen get finer arcs: 200
            // pixels for a 100 unit side is 2 per unit. The lower bound avoids dividing by zero
            // for an empty rectangle.
            float pixelsPerUnit = detail / std::max(std::max(rect.w, rect.h), 1e-4f);
            contour::RoundedRectangle(half, image.cornerRadius,
                                      contour::ArcSegments(image.cornerRadius * pixelsPerUnit, 90), out);
            break;
        }
        case ui::ImageShape::Circle: contour::Ellipse(half, contour::ArcSegments(detail / 2, 360), out); break;
    }
    // The shapes above are built around the origin, so they are moved to the rectangle's centre
    // last.
    for (Vec2& p : out) p += rect.Center();
}

void ImageMesher::FilledPieces(const ui::Image& image, Rect rect, float detail, Mesh::Scratch& room) {
    room.pieces.Clear();
    Contour(image, rect, detail, room.outline);
    float amount = image.fillAmount;
    if (image.fillMethod == ui::FillMethod::None || amount >= 1) {
        room.pieces.Add(room.outline);
        return;
    }
    // Leaves no pieces, though room.outline is already filled.
    if (amount <= 0) return;
    auto cut = [&room](Vec2 through, Vec2 normal) {
        contour::ClipHalfPlane(room.outline, through, normal, room.cut);
        room.pieces.Add(room.cut);
    };
    switch (image.fillMethod) {
        case ui::FillMethod::Horizontal:
            if (image.fillOrigin == ui::Image::kOriginRight) {
                // The normal points to the side that is kept: with width 100 and amount 0.25, the
                // cut is at 75 and the right 25 remain.
                cut({rect.x + rect.w * (1 - amount), 0}, {1, 0});
            } else {
                cut({rect.x + rect.w * amount, 0}, {-1, 0});
            }
            return;
        case ui::FillMethod::Vertical:
            if (image.fillOrigin == ui::Image::kOriginTop) {
                cut({0, rect.y + rect.h * (1 - amount)}, {0, 1});
            } else {
                cut({0, rect.y + rect.h * amount}, {0, -1});
            }
            return;
        case ui::FillMethod::Radial360:
            Radial(rect.Center(), image.fillOrigin, image.fillClockwise, amount, room);
            return;
        case ui::FillMethod::None: break;
    }
    room.pieces.Add(room.outline);
}

// The pie is cut in slices of at most 90°, each convex, so that every piece
// is the contour clipped by the two rays that bound it.
void ImageMesher::Radial(Vec2 centre, int origin, bool clockwise, float amount, Mesh::Scratch& room) {
    float start = RadialStart(origin);
    float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    // The small slack keeps rounding from adding a slice at exact multiples of 90°, and the
    // minimum of 1 avoids dividing by zero for a tiny sweep. Amount 0.6 sweeps 216°, giving three
    // slices of 72°.
    int slices = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0f - 1e-4f)));
    for (int i = 0; i < slices; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(slices);
        float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(slices);
        // A clockwise sweep runs downwards, but the normals below need a0 to be the smaller angle.
        if (a1 < a0) std::swap(a0, a1);
        Vec2 d0 = Direction(a0), d1 = Direction(a1);
        // Keeps what lies counter-clockwise of the first ray, then clockwise of the second.
        contour::ClipHalfPlane(room.outline, centre, {-d0.y, d0.x}, room.cut);
        contour::ClipHalfPlane(room.cut, centre, {d1.y, -d1.x}, room.cutAgain);
        if (room.cutAgain.size() >= 3) room.pieces.Add(room.cutAgain);
    }
}

}  // namespace engine
