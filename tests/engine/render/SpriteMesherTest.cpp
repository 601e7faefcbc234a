/*
 * Turns sprites and lines into meshes without opening a window and checks the vertices in pixels.
 * Each test creates a camera and a renderer component, derives a WorldView from the camera and the
 * current Screen size, and passes both to SpriteMesher::Append. BoundsOf then reduces the mesh to
 * a box whose centre and sides can be compared with hand-worked numbers. The Screen size is shared
 * static state, so it must be set before the view is made and is restored after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteMesher.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// The limits start inside out so that the first vertex replaces all four. For an empty mesh they
// stay that way and the width comes out negative.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    Vec2 Centre() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
    float Width() const { return maxX - minX; }
    float Height() const { return maxY - minY; }
};

Bounds BoundsOf(const Mesh& mesh) {
    Bounds b;
    for (const MeshVertex& v : mesh.vertices) {
        b.minX = std::min(b.minX, v.position.x);
        b.maxX = std::max(b.maxX, v.position.x);
        b.minY = std::min(b.minY, v.position.y);
        b.maxY = std::max(b.maxY, v.position.y);
    }
    return b;
}

class SpriteMesherTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1280, 720); }

    SpriteRenderer& MakeSprite(Vec2 position) {
        return GameObject::Create("sprite", position).AddComponent<SpriteRenderer>();
    }
    Camera& MakeCamera(Vec2 position, float orthographicSize) {
        Camera& cam = GameObject::Create("camera", position).AddComponent<Camera>();
        cam.orthographicSize = orthographicSize;
        return cam;
    }
    // Reads the Screen size at the time of the call, so a view made before SetSize would keep the
    // old scale.
    static WorldView ViewOf(const Camera& cam) {
        return WorldView::Of(cam.transform().position(), cam.orthographicSize, Screen::width(), Screen::height());
    }
    static Vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

    Application app;
};

struct WindowCase {
    int width;
    int height;
    // Screen y grows downward, so a sprite above the camera has a smaller y than the middle of the
    // window.
    Vec2 expectedCentre;  // of a unit square at world (2, 1), camera at (1, 0) with size 5
    float expectedSide;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CameraTransform : public SpriteMesherTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CameraTransform, PlacesAndScalesSpritesLikeTheCamera) {
    const WindowCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Camera& cam = MakeCamera({1, 0}, 5);
    SpriteRenderer& sprite = MakeSprite({2, 1});

    Mesh mesh;
    SpriteMesher::Append(mesh, sprite, ViewOf(cam), ScreenSize());
    Bounds b = BoundsOf(mesh);
    EXPECT_NEAR(b.Centre().x, c.expectedCentre.x, 0.01f);
    EXPECT_NEAR(b.Centre().y, c.expectedCentre.y, 0.01f);
    EXPECT_NEAR(b.Width(), c.expectedSide, 0.01f);
    EXPECT_NEAR(b.Height(), c.expectedSide, 0.01f);

    // The drawing and the camera's own conversions agree both ways.
    Vec2 viaCamera = cam.WorldToScreenPoint({2, 1});
    EXPECT_NEAR(viaCamera.x, c.expectedCentre.x, 0.01f);
    EXPECT_NEAR(viaCamera.y, c.expectedCentre.y, 0.01f);
    Vec2 back = cam.ScreenToWorldPoint(c.expectedCentre);
    EXPECT_NEAR(back.x, 2, 1e-4f);
    EXPECT_NEAR(back.y, 1, 1e-4f);
}

// The scale is the height divided by twice the orthographic size: 720 / 10 = 72 and 1000 / 10 =
// 100 pixels per unit. The second window is taller than wide, which shows that the width does not
// affect the scale. The sprite is one unit right of and above the camera, hence one side length in
// each direction from the middle.
INSTANTIATE_TEST_SUITE_P(Windows, CameraTransform,
                         ::testing::Values(WindowCase{1280, 720, {640 + 72, 360 - 72}, 72},
                                           WindowCase{800, 1000, {400 + 100, 500 - 100}, 100}));

TEST_F(SpriteMesherTest, ObjectScaleAndRotationShapeTheSprite) {
    Camera& cam = MakeCamera({0, 0}, 5);
    SpriteRenderer& sprite = MakeSprite({0, 0});
    sprite.size = {2, 1};
    sprite.transform().SetLocalScale({1.5f, 1.5f});
    // The quarter turn swaps the sides: 2 x 1 scaled by 1.5 is 3 x 1.5 units, which turned covers
    // 108 x 216 pixels.
    sprite.transform().SetLocalRotation(90);

    Mesh mesh;
    SpriteMesher::Append(mesh, sprite, ViewOf(cam), ScreenSize());
    Bounds b = BoundsOf(mesh);
    EXPECT_NEAR(b.Width(), 1 * 1.5f * 72, 0.05f);
    EXPECT_NEAR(b.Height(), 2 * 1.5f * 72, 0.05f);
}

TEST_F(SpriteMesherTest, TintMultipliesFillOutlineAndLabel) {
    Camera& cam = MakeCamera({0, 0}, 5);
    SpriteRenderer& sprite = MakeSprite({0, 0});
    sprite.fill = {1, 0.5f, 0.2f, 1};
    sprite.outline = {0.4f, 1, 1, 1};
    sprite.outlineWidth = 0.1f;
    sprite.labelColor = {1, 1, 1, 1};
    sprite.label = "W";
    sprite.color = {0.5f, 0.5f, 1, 0.5f};

    Mesh mesh;
    auto label = SpriteMesher::Append(mesh, sprite, ViewOf(cam), ScreenSize());
    ASSERT_FALSE(mesh.vertices.empty());
    // The first vertex is read as fill and the last as outline, so this test depends on the
    // outline being appended after the fill. Alpha is multiplied like the colours, 1 * 0.5 here.
    EXPECT_EQ(mesh.vertices.front().color, (Color{0.5f, 0.25f, 0.2f, 0.5f}));
    EXPECT_EQ(mesh.vertices.back().color, (Color{0.2f, 0.5f, 1, 0.5f}));
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(label->color, (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_NEAR(label->pixelHeight, sprite.labelSize * 72, 0.01f);
}

TEST_F(SpriteMesherTest, OutlineReachesHalfItsWidthBeyondTheShapeWhateverTheAlpha) {
    Camera& cam = MakeCamera({0, 0}, 5);
    // Both an opaque and a translucent fill are tried because the outline must extend equally far
    // in either case. Half of 0.2 on each side turns 2 x 1 into 2.2 x 1.2 units, about 158 x 86
    // pixels.
    for (float alpha : {1.0f, 0.5f}) {
        for (Shape shape : {Shape::Rectangle, Shape::RoundedRectangle, Shape::Circle}) {
            SpriteRenderer& sprite = MakeSprite({0, 0});
            sprite.shape = shape;
            sprite.size = {2, 1};
            sprite.fill = {0.2f, 0.3f, 0.4f, alpha};
            sprite.outline = Color::Black();
            sprite.outlineWidth = 0.2f;
            Mesh mesh;
            SpriteMesher::Append(mesh, sprite, ViewOf(cam), ScreenSize());
            Bounds b = BoundsOf(mesh);
            EXPECT_NEAR(b.Width(), 2.2f * 72, 1.0f) << "alpha " << alpha << " shape " << static_cast<int>(shape);
            EXPECT_NEAR(b.Height(), 1.2f * 72, 1.0f) << "alpha " << alpha << " shape " << static_cast<int>(shape);
            // The bounds alone would pass with only an outline in the mesh, so this makes sure
            // that the fill is there too.
            EXPECT_TRUE(std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                                    [&](const MeshVertex& v) { return v.color == sprite.fill; }));
        }
    }
}

TEST_F(SpriteMesherTest, SpritesOutsideTheWindowAddNothing) {
    Camera& cam = MakeCamera({0, 0}, 5);
    SpriteRenderer& sprite = MakeSprite({20, 0});  // the view reaches x = ±8.9
    Mesh mesh;
    SpriteMesher::Append(mesh, sprite, ViewOf(cam), ScreenSize());
    EXPECT_TRUE(mesh.empty());
    // The left edge is now at 9.2 - 0.5 = 8.7, just inside the view, although the centre is still
    // outside. Culling by the centre alone would wrongly drop it. The mesh was empty until here,
    // so any vertex comes from the second call.
    sprite.transform().SetPosition({9.2f, 0});  // half inside
    SpriteMesher::Append(mesh, sprite, ViewOf(cam), ScreenSize());
    EXPECT_FALSE(mesh.empty());
}

TEST_F(SpriteMesherTest, LineWidthAndColourRunFromStartToEnd) {
    Camera& cam = MakeCamera({0, 0}, 5);
    auto& line = GameObject::Create("beam").AddComponent<LineRenderer>();
    line.positions = {{0, 0}, {2, 0}};
    line.startWidth = 0.5f;
    line.endWidth = 0.1f;
    line.startColor = Color::Red();
    line.endColor = Color::Green();

    Mesh mesh;
    SpriteMesher::Append(mesh, line, ViewOf(cam));
    // One segment gives four vertices: the first two span the start of the line and the last two
    // its end. Their distances are the widths in pixels, 36 and 7.2.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_NEAR(Vec2::Distance(mesh.vertices[0].position, mesh.vertices[1].position), 0.5f * 72, 0.01f);
    EXPECT_NEAR(Vec2::Distance(mesh.vertices[2].position, mesh.vertices[3].position), 0.1f * 72, 0.01f);
    EXPECT_EQ(mesh.vertices[0].color, Color::Red());
    EXPECT_EQ(mesh.vertices[3].color, Color::Green());
}

}  // namespace
