/*
 * Turns sprites and lines into screen-space triangles in a shared mesh. For a sprite, Place works
 * out the map to the screen and its scale, Visible culls by it, AppendShape builds the contour in
 * local units, maps it and fills or strokes it, and Label describes the text for the caller to
 * draw. Contours, widths and colours live in the mesh's scratch vectors, so each must be used up
 * before the next is built.
 */
#include "engine/render/SpriteMesher.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
namespace {

// Tests the square around the circle, so something just past a screen corner may still count as
// visible. Touching an edge counts as on screen.
bool OffScreen(Vec2 centre, float radius, Vec2 screen) {
    return centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > screen.x ||
           centre.y - radius > screen.y;
}

Color Mix(Color a, Color b, float t) {
    return {mathf::Lerp(a.r, b.r, t), mathf::Lerp(a.g, b.g, t), mathf::Lerp(a.b, b.b, t), mathf::Lerp(a.a, b.a, t)};
}

// Overwrites the points in place and returns the same vector, so the local contour is gone
// afterwards.
std::vector<Vec2>& Mapped(std::vector<Vec2>& local, const Affine& map) {
    for (Vec2& p : local) p = map.Apply(p);
    return local;
}

}  // namespace

std::vector<Vec2>& SpriteMesher::LocalContour(const SpriteRenderer& s, float detail, float grow,
                                              std::vector<Vec2>& shape) {
    Vec2 half = s.size / 2 + Vec2{grow, grow};
    shape.clear();
    // Shrinking can use up the whole shape: a height of 4 with grow -2 leaves a half height of 0,
    // and the contour stays empty. Polygons skip this test because they are built from their
    // points, without size or grow.
    if (s.shape != Shape::Polygon && (half.x <= 0 || half.y <= 0)) return shape;
    switch (s.shape) {
        case Shape::Rectangle: contour::Rectangle(half, shape); break;
        case Shape::RoundedRectangle: {
            float radius = std::max(0.0f, s.cornerRadius + grow);
            // Arcs are divided by their size on screen. With an extent of 2 units at 50 pixels per
            // unit, detail is 100, so a radius of 0.2 counts as 10 pixels. The lower bound avoids
            // dividing by zero.
            float pixelsPerUnit = detail / std::max(std::max(s.size.x, s.size.y), 1e-4f);
            contour::RoundedRectangle(half, radius, contour::ArcSegments(radius * pixelsPerUnit, 90), shape);
            break;
        }
        case Shape::Circle: contour::Ellipse(half, contour::ArcSegments(detail / 2, 360), shape); break;
        case Shape::Polygon: shape.assign(s.points.begin(), s.points.end()); break;
    }
    float flip = s.flipX ? -1.0f : 1.0f;
    // The offset is added before the flip, so the sprite mirrors about its object's origin: x 1
    // with offset 2 lands at -3. Place flips the centre the same way to keep the label on the
    // shape.
    for (Vec2& p : shape) p = {(p.x + s.offset.x) * flip, p.y + s.offset.y};
    return shape;
}

SpritePlace SpriteMesher::Place(const SpriteRenderer& s, const WorldView& view) {
    SpritePlace place;
    place.map = view.AsAffine().Then(Affine::Of(s.transform()));
    place.scale = place.map.MeanScale();
    place.centre = place.map.Apply({s.offset.x * (s.flipX ? -1.0f : 1.0f), s.offset.y});
    place.extent = std::max(s.size.x, s.size.y);
    for (Vec2 p : s.points) place.extent = std::max(place.extent, 2 * (p - s.offset).Length());
    return place;
}

bool SpriteMesher::Visible(const SpriteRenderer& s, const SpritePlace& place, Vec2 screenSize) {
    // Half the extent falls short of a rectangle's corners, hence the factor: a square 100 pixels
    // wide, without an outline, reaches 75, while its corners lie about 71 from the centre.
    float reach = (place.extent / 2 + s.outlineWidth) * place.scale * 1.5f;
    return !OffScreen(place.centre, reach, screenSize);
}

// An empty result can mean that the sprite is off screen or merely that it has no label; in the
// second case its shape is in the mesh all the same.
std::optional<LabelDraw> SpriteMesher::Append(Mesh& mesh, const SpriteRenderer& s, const WorldView& view,
                                              Vec2 screenSize) {
    SpritePlace place = Place(s, view);
    if (!Visible(s, place, screenSize)) return std::nullopt;
    AppendShape(mesh, s, place);
    return Label(s, place);
}

void SpriteMesher::AppendShape(Mesh& mesh, const SpriteRenderer& s, const SpritePlace& place) {
    const Affine& map = place.map;
    float detail = place.extent * place.scale;
    Color fill = Tinted(s.fill, s.color);
    Color outline = Tinted(s.outline, s.color);
    bool outlined = outline.a > 0 && s.outlineWidth > 0;
    std::vector<Vec2>& shape = mesh.scratch.outline;
    // Both colours must be opaque, or the overlap of the two shapes would show. Polygons take the
    // general path because LocalContour cannot grow them.
    if (outlined && fill.a >= 1 && outline.a >= 1 && s.shape != Shape::Polygon) {
        // Opaque on opaque: the outline's shape grown by half its width under
        // the fill shrunk by the other half looks the same as a band along the
        // edge and takes a fraction of its triangles.
        float half = s.outlineWidth / 2;
        // Both contours use the same scratch vector, so the outline must be in the mesh before the
        // next call overwrites it.
        mesh.AddConvex(Mapped(LocalContour(s, detail, half, shape), map), outline);
        mesh.AddConvex(Mapped(LocalContour(s, detail, -half, shape), map), fill);
        return;
    }
    const std::vector<Vec2>& screen = Mapped(LocalContour(s, detail, 0, shape), map);
    if (fill.a > 0) {
        if (s.shape == Shape::Polygon) {
            mesh.AddPolygon(screen, fill);
        } else {
            mesh.AddConvex(screen, fill);
        }
    }
    // The contour is already in pixels, so the width is scaled to match. Coming after the fill,
    // the stroke lies over its edge.
    if (outlined) mesh.AddStroke(screen, s.outlineWidth * place.scale, outline, true);
}

std::optional<LabelDraw> SpriteMesher::Label(const SpriteRenderer& s, const SpritePlace& place) {
    if (s.label.empty()) return std::nullopt;
    return LabelDraw{s.label, place.centre, s.labelSize * place.scale, Tinted(s.labelColor, s.color),
                     place.map.AngleDegrees()};
}

void SpriteMesher::Append(Mesh& mesh, const LineRenderer& line, const WorldView& view) {
    int n = line.positionCount();
    // Besides having nothing to draw, a single point would make the division by n - 1 below a
    // division by zero.
    if (n < 2) return;
    Affine map = view.AsAffine();
    if (!line.useWorldSpace) map = map.Then(Affine::Of(line.transform()));
    // Only the view scales the width: a scaled object moves its line's local points apart but does
    // not thicken the line.
    float scale = view.pixelsPerUnit;
    std::vector<Vec2>& path = mesh.scratch.outline;
    std::vector<float>& widths = mesh.scratch.widths;
    std::vector<Color>& colors = mesh.scratch.colors;
    path.clear();
    widths.clear();
    colors.clear();
    for (int i = 0; i < n; ++i) {
        // Width and colour change by point index, not by distance: the third of five points gets t
        // = 0.5 however unevenly they are spaced.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        path.push_back(map.Apply(line.positions[static_cast<std::size_t>(i)]));
        widths.push_back(mathf::Lerp(line.startWidth, line.endWidth, t) * scale);
        colors.push_back(Mix(line.startColor, line.endColor, t));
    }
    mesh.AddStroke(path, widths, colors, line.loop);
}

}  // namespace engine
