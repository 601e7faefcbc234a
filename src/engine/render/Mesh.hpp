#pragma once
// Coloured, optionally textured triangles in screen pixels, built up by the
// renderer and handed to the GPU in one call per batch. Kept free of SDL so
// that the shapes can be checked without a window.
#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

struct MeshVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // texture coordinates (0..1) of textured quads
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    bool empty() const { return indices.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }

    // A convex outline, filled as a fan from its first point.
    void AddConvex(const std::vector<Vec2>& contour, Color color);
    // Any simple polygon (convex or not, either winding), by ear clipping.
    void AddPolygon(const std::vector<Vec2>& contour, Color color);
    // A band of the given widths centred on the path; joins are mitred.
    // widths and colors hold one entry per point.
    void AddStroke(const std::vector<Vec2>& path, const std::vector<float>& widths, const std::vector<Color>& colors,
                   bool closed);
    void AddStroke(const std::vector<Vec2>& path, float width, Color color, bool closed);
    void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
    // A quad showing part of the texture; corners and uvs in the same order.
    void AddTexturedQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);

private:
    int AddVertex(Vec2 p, Color c);
    void AddTriangle(int a, int b, int c);
};

// Outlines of the procedural shapes, centred on the origin.
namespace contour {
// How many straight pieces an arc of this radius (in pixels) and angle needs
// so that no chord strays more than half a pixel from the curve.
int ArcSegments(float radiusPixels, float degrees);
std::vector<Vec2> Rectangle(Vec2 halfSize);
std::vector<Vec2> RoundedRectangle(Vec2 halfSize, float radius, int segmentsPerCorner);
std::vector<Vec2> Ellipse(Vec2 radii, int segments);
// The part of a convex polygon where dot(p - through, normal) >= 0.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& convex, Vec2 through, Vec2 normal);
// Twice the signed area: positive for counter-clockwise points in y-up space.
float SignedArea2(const std::vector<Vec2>& points);
}  // namespace contour

}  // namespace engine
