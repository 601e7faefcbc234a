/*
 * Draws sprites and lines into the batch's meshes and counts what it draws. A sprite is placed and
 * tested against the window, then drawn either as masked quads from the shape atlas or as
 * triangles, with its label last so that it lies on top. PaintMasked picks the layers, MaskFor the
 * mask for each, and AddMask lays the quad over it.
 */
#include "engine/render/WorldPainter.hpp"

#include <algorithm>

#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

void WorldPainter::Paint(const SpriteRenderer& sprite) {
    SpritePlace place = SpriteMesher::Place(sprite, view_);
    // A sprite out of view is not counted, and its label is skipped too.
    if (!SpriteMesher::Visible(sprite, place, screen_)) return;
    ++counts_.sprites;
    bool round = sprite.shape == Shape::Circle || sprite.shape == Shape::RoundedRectangle;
    if (useMasks_ && round) {
        PaintMasked(sprite, place);
    } else {
        SpriteMesher::AppendShape(batch_.sharedMesh(), sprite, place);
    }
    if (auto label = SpriteMesher::Label(sprite, place)) {
        batch_.DrawLabel(*label, true);
        ++counts_.labels;
    }
}

void WorldPainter::Paint(const LineRenderer& line) {
    SpriteMesher::Append(batch_.sharedMesh(), line, view_);
    ++counts_.lines;
}

// Sizes the mask in window pixels. A band of 0 asks for a filled shape, a positive one for a ring
// of that width.
ShapeMask WorldPainter::MaskFor(const SpriteRenderer& s, const SpritePlace& place, Vec2 half, float radius,
                                float band) {
    Vec2 pixels{2 * half.x * place.map.ex.Length(), 2 * half.y * place.map.ey.Length()};
    // A filled circle needs only its longer side: the quad squeezes the disc into an ellipse where
    // the sides differ.
    if (s.shape == Shape::Circle && band <= 0) return batch_.shapes().Disc(std::max(pixels.x, pixels.y));
    return batch_.shapes().Get({pixels, radius * place.scale, band * place.scale, s.shape == Shape::Circle});
}

void WorldPainter::AddMask(const SpritePlace& place, Vec2 centre, Vec2 half, const ShapeMask& mask, Color color) {
    if (!mask.valid || color.a <= 0) return;
    // The quad grows by the mask's own extent, which is counted in half sizes of the shape.
    Vec2 reach{half.x * mask.extent.x, half.y * mask.extent.y};
    // The masks are symmetric on both axes, so a mirrored or turned quad needs no other texture coordinates.
    const Vec2 corners[4] = {place.map.Apply(centre + Vec2{-reach.x, -reach.y}),
                             place.map.Apply(centre + Vec2{reach.x, -reach.y}),
                             place.map.Apply(centre + Vec2{reach.x, reach.y}),
                             place.map.Apply(centre + Vec2{-reach.x, reach.y})};
    const Vec2 uvs[4] = {{mask.uv0.x, mask.uv0.y}, {mask.uv1.x, mask.uv0.y}, {mask.uv1.x, mask.uv1.y},
                         {mask.uv0.x, mask.uv1.y}};
    batch_.maskMesh().AddTexturedQuad(corners, uvs, color);
}

void WorldPainter::PaintMasked(const SpriteRenderer& s, const SpritePlace& place) {
    // Flipping mirrors the offset as well, so the shape changes sides around its object.
    Vec2 centre{s.offset.x * (s.flipX ? -1.0f : 1.0f), s.offset.y};
    Vec2 half = s.size / 2;
    if (half.x <= 0 || half.y <= 0) return;
    Color fill = SpriteMesher::Tinted(s.fill, s.color);
    Color outline = SpriteMesher::Tinted(s.outline, s.color);
    bool outlined = outline.a > 0 && s.outlineWidth > 0;
    float radius = std::max(0.0f, s.cornerRadius);
    // Only with both colours opaque: a see-through fill would let the larger shape's colour show.
    if (outlined && fill.a >= 1 && outline.a >= 1) {
        // As with triangles: the grown shape in the outline's colour under the shrunk one.
        float grow = s.outlineWidth / 2;
        // A half size of 1 with an outline of 0.2 gives 1.1 and 0.9. The corner radius moves by
        // the same 0.1, which keeps the outline even around the corners.
        Vec2 outer = half + Vec2{grow, grow}, inner = half - Vec2{grow, grow};
        AddMask(place, centre, outer, MaskFor(s, place, outer, radius + grow, 0), outline);
        // When the outline is as wide as the shape nothing is left inside, and the outer shape
        // stands alone.
        if (inner.x > 0 && inner.y > 0) {
            AddMask(place, centre, inner, MaskFor(s, place, inner, std::max(0.0f, radius - grow), 0), fill);
        }
        return;
    }
    // Otherwise the fill keeps its full size and the outline goes over it as a ring, leaving the
    // middle untouched.
    if (fill.a > 0) AddMask(place, centre, half, MaskFor(s, place, half, radius, 0), fill);
    if (outlined) AddMask(place, centre, half, MaskFor(s, place, half, radius, s.outlineWidth), outline);
}

}  // namespace engine
