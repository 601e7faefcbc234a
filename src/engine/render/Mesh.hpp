#pragma once
// Coloured, optionally textured triangles in screen pixels, built up by the
// renderer and handed to the GPU in one call per batch. Kept free of SDL so
// that the shapes can be checked without a window.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

struct MeshVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // texture coordinates (0..1) of textured quads
};

// Convex outlines kept end to end in one list, so that clearing it keeps
// the room of all of them.
class ConvexPieces {
public:
    void Clear() {
        points_.clear();
        ends_.clear();
    }
    void Add(std::span<const Vec2> piece);
    std::size_t size() const { return ends_.size(); }
    std::span<const Vec2> operator[](std::size_t i) const;

private:
    std::vector<Vec2> points_;
    std::vector<std::size_t> ends_;
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    // Room for what the painters build on the way into this mesh, kept from
    // shape to shape and frame to frame (Clear leaves it): a steady frame
    // draws without touching the heap.
    struct Scratch {
        std::vector<Vec2> outline;
        std::vector<Vec2> cut;
        std::vector<Vec2> cutAgain;
        ConvexPieces pieces;
        std::vector<float> widths;
        std::vector<Color> colors;
    };
    Scratch scratch;

    bool empty() const { return indices.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }

    // A convex outline, filled as a fan from its first point.
    void AddConvex(std::span<const Vec2> contour, Color color);
    // Any simple polygon (convex or not, either winding), by ear clipping.
    void AddPolygon(std::span<const Vec2> contour, Color color);
    // A band of the given widths centred on the path; joins are mitred.
    // widths and colors hold one entry per point.
    void AddStroke(std::span<const Vec2> path, std::span<const float> widths, std::span<const Color> colors,
                   bool closed);
    void AddStroke(std::span<const Vec2> path, float width, Color color, bool closed);
    void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
    // A quad showing part of the texture; corners and uvs in the same order.
    void AddTexturedQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);

private:
    int AddVertex(Vec2 p, Color c);
    void AddTriangle(int a, int b, int c);
    template <class WidthAt, class ColorAt>
    void Stroke(std::span<const Vec2> path, WidthAt widthAt, ColorAt colorAt, bool closed);

    std::vector<int> strokePoints_;  // the path's points left once repeats are dropped
    std::vector<int> polygonLeft_;   // the points not yet clipped off as ears
};

// Outlines of the procedural shapes, centred on the origin.
namespace contour {
// How many straight pieces an arc of this radius (in pixels) and angle needs
// so that no chord strays more than half a pixel from the curve.
int ArcSegments(float radiusPixels, float degrees);
// Each replaces what `out` held; its room is kept.
void Rectangle(Vec2 halfSize, std::vector<Vec2>& out);
void RoundedRectangle(Vec2 halfSize, float radius, int segmentsPerCorner, std::vector<Vec2>& out);
void Ellipse(Vec2 radii, int segments, std::vector<Vec2>& out);
// The part of a convex polygon where dot(p - through, normal) >= 0; out must
// not be the input.
void ClipHalfPlane(std::span<const Vec2> convex, Vec2 through, Vec2 normal, std::vector<Vec2>& out);
// Twice the signed area: positive for counter-clockwise points in y-up space.
float SignedArea2(std::span<const Vec2> points);
}  // namespace contour

}  // namespace engine
