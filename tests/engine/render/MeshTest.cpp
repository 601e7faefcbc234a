#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Mesh.hpp"

using namespace engine;

namespace {

float TriangleArea(const Mesh& mesh) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
        Vec2 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
        Vec2 c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

struct PolygonCase {
    const char* what;
    std::vector<Vec2> points;
    float area;
};

class PolygonFill : public ::testing::TestWithParam<PolygonCase> {};

// Triangles that overlap or leave holes change the covered area.
TEST_P(PolygonFill, CoversExactlyThePolygon) {
    Mesh mesh;
    mesh.AddPolygon(GetParam().points, Color::White());
    EXPECT_NEAR(TriangleArea(mesh), GetParam().area, 1e-3f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonFill,
    ::testing::Values(
        PolygonCase{"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        PolygonCase{"L shape, clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}, 5},
        PolygonCase{"battlement", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 3}, {0, 3}},
                    13},
        PolygonCase{"point on a straight edge", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2}));

TEST(MeshStroke, ClosedOutlineHasTheWidthOnEverySide) {
    Mesh mesh;
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    mesh.AddStroke(square, 2, Color::White(), true);
    // Centred on the edges: a ring from 12×12 outside to 8×8 inside.
    EXPECT_NEAR(TriangleArea(mesh), 12 * 12 - 8 * 8, 1e-2f);
}

// The mesh keeps its working room between shapes: a shape must not see
// what the one before it left there.
TEST(MeshReuse, EachShapeCoversOnlyItself) {
    const std::vector<Vec2> battlement{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 2}, {3, 2},
                                       {3, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 3}, {0, 3}};
    const std::vector<Vec2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    Mesh mesh;
    mesh.AddPolygon(battlement, Color::White());
    mesh.AddPolygon(square, Color::White());
    EXPECT_NEAR(TriangleArea(mesh), 13 + 4, 1e-3f);

    Mesh strokes;
    std::vector<Vec2> outline;
    contour::RoundedRectangle({4, 1}, 1, 8, outline);
    strokes.AddStroke(outline, 0.2f, Color::White(), true);
    strokes.Clear();
    const Vec2 open[] = {{0, 0}, {10, 0}};
    strokes.AddStroke(open, 2, Color::White(), false);
    EXPECT_EQ(strokes.vertices.size(), 4u);
    EXPECT_NEAR(TriangleArea(strokes), 20, 1e-3f);
}

TEST(MeshStroke, RepeatedPointsMakeNoSpikes) {
    // A stadium: the corner arcs meet with no straight part between them.
    std::vector<Vec2> path;
    contour::RoundedRectangle({4, 1}, 1, 4, path);
    Mesh mesh;
    mesh.AddStroke(path, 0.2f, Color::White(), true);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_LE(std::abs(v.position.x), 4.1f + 0.01f);  // a mitre on an arc reaches a little out
        EXPECT_LE(std::abs(v.position.y), 1.1f + 0.01f);
    }
}

TEST(MeshContour, RoundedCornersStayInsideTheBoxAndKeepTheRadiusInRange) {
    std::vector<Vec2> points{{9, 9}};  // what was there before is replaced
    contour::RoundedRectangle({2, 1}, 5, 6, points);  // radius larger than the box: clamped to 1
    for (Vec2 p : points) {
        EXPECT_LE(std::abs(p.x), 2 + 1e-5f);
        EXPECT_LE(std::abs(p.y), 1 + 1e-5f);
    }
    Mesh mesh;
    mesh.AddConvex(points, Color::White());
    EXPECT_NEAR(TriangleArea(mesh), 2 * 2 + 3.14159f, 0.05f);  // a stadium: 2×2 box and two half discs
}

}  // namespace
