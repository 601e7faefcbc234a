// Circles, rounded rectangles and their outlines drawn as atlas quads against
// the same sprites drawn as triangles, in a real window under Xvfb (skips
// without a display). The quads have soft edges where the triangles have hard
// ones, so pixels may differ along the edges and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ShapeAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 480;
// Colour steps that count as the same (rounding of the two paths differs).
constexpr int kSame = 6;

SpriteRenderer& Add(Shape shape, Vec2 at, Vec2 size, Color fill, float rotation = 0) {
    auto& s = GameObject::Create("sprite", at).AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.fill = fill;
    s.transform().SetLocalRotation(rotation);
    return s;
}

// 60 pixels per unit: x in -5.3..5.3, y in -4..4.
void Shapes() {
    const Color fills[] = {Color::Hex(0xe05050), Color::Hex(0x50c060), Color::Hex(0x5070e0), Color::Hex(0xe0c040)};
    Add(Shape::Circle, {-4, 2.6f}, {2, 2}, fills[0]);
    Add(Shape::Circle, {-1.8f, 2.9f}, {0.15f, 0.15f}, fills[1]);  // a star: 9 pixels across
    Add(Shape::Circle, {-1.2f, 2.6f}, {1.6f, 0.9f}, fills[2], 30);  // a turned ellipse
    auto& ring = Add(Shape::Circle, {1, 2.6f}, {1.5f, 1.5f}, Color{1, 1, 1, 0.4f});
    ring.outline = Color{0, 0, 0, 0.7f};  // translucent: drawn as a band over the fill
    ring.outlineWidth = 0.08f;
    auto& coin = Add(Shape::Circle, {3.4f, 2.6f}, {1.2f, 1.2f}, fills[3]);
    coin.outline = Color::Black();  // opaque on opaque: grown under shrunk
    coin.outlineWidth = 0.1f;
    Add(Shape::RoundedRectangle, {-3.8f, -0.2f}, {2.4f, 1.2f}, fills[1]).cornerRadius = 0.3f;
    Add(Shape::RoundedRectangle, {-0.8f, -0.2f}, {1.4f, 1.4f}, fills[2], 20).cornerRadius = 0.7f;  // all corner
    auto& panel = Add(Shape::RoundedRectangle, {2.4f, -0.2f}, {3, 1.6f}, Color{0.2f, 0.2f, 0.3f, 0.8f}, -10);
    panel.outline = Color::Hex(0xf0d080);
    panel.outlineWidth = 0.06f;
    auto& button = Add(Shape::RoundedRectangle, {-3, -2.8f}, {3.2f, 1}, fills[0]);
    button.outline = Color::White();
    button.outlineWidth = 0.12f;
    button.cornerRadius = 0.2f;
    auto& flipped = Add(Shape::RoundedRectangle, {1.5f, -2.8f}, {2.2f, 0.8f}, fills[3], 45);
    flipped.flipX = true;
    flipped.offset = {0.3f, 0};
    flipped.transform().SetLocalScale({1.4f, 0.7f});
    flipped.color = Color{0.6f, 1, 1, 1};  // the tint reaches the quad too
}

// More rounded-rectangle masks than the atlas holds at first: it is emptied
// (grown) in the middle of the frame, and what was queued before must not change.
// Sixteen stacks of nested shapes, each stack with its own corner radius, so
// that no two edges touch (abutting soft edges would blend into a seam).
void ManySizes() {
    for (int stack = 0; stack < 16; ++stack) {
        Vec2 at{(80.0f + 160.0f * static_cast<float>(stack % 4) - 320) / 60,
                (240 - 60.0f - 120.0f * static_cast<float>(stack / 4)) / 60};
        for (int k = 0; k < 9; ++k) {
            Vec2 pixels{150.0f - 12.0f * static_cast<float>(k), 110.0f - 10.0f * static_cast<float>(k)};
            Color fill{static_cast<float>(k % 3) / 2, static_cast<float>(stack % 5) / 4, 0.4f + 0.2f * (k % 2), 1};
            Add(Shape::RoundedRectangle, at, pixels / 60, fill).cornerRadius = (4 + 0.5f * static_cast<float>(stack)) / 60;
        }
    }
}

struct Comparison {
    int pixels = 0;         // that differ by more than kSame
    int awayFromEdges = 0;  // of those, further from any edge of the triangles' picture than allowed
};

// The largest difference of a colour channel between pixel i of a and pixel j of b.
int Difference(const RgbaImage& a, const RgbaImage& b, std::size_t i, std::size_t j) {
    int most = 0;
    for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.pixels[i * 4 + c] - b.pixels[j * 4 + c]));
    return most;
}

// Pixels on an edge of `reference`: those whose colour differs from a neighbour's.
std::vector<bool> Edges(const RgbaImage& reference) {
    std::vector<bool> edge(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            auto p = static_cast<std::size_t>(y * kWidth + x);
            for (auto q : {x + 1 < kWidth ? p + 1 : p, y + 1 < kHeight ? p + kWidth : p}) {
                if (Difference(reference, reference, p, q) > kSame) edge[p] = edge[q] = true;
            }
        }
    }
    return edge;
}

bool NearEdge(const std::vector<bool>& edge, int x, int y, int reach) {
    for (int py = std::max(y - reach, 0); py <= std::min(y + reach, kHeight - 1); ++py) {
        for (int px = std::max(x - reach, 0); px <= std::min(x + reach, kWidth - 1); ++px) {
            if (edge[static_cast<std::size_t>(py * kWidth + px)]) return true;
        }
    }
    return false;
}

class ShapeMasks : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        BackendOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.software = GetParam();
        try {
            backend = std::make_unique<SdlBackend>(app, options);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
        camera.orthographicSize = 4;
        camera.backgroundColor = Color::Hex(0x102030);
    }
    void TearDown() override {
        backend.reset();
        Screen::SetSize(1280, 720);
    }

    // `frames` with masks: 1 compares the frame that makes them.
    Comparison Compare(const std::function<void()>& build, int frames) {
        build();
        app.GetSystem<Renderer>().SetShapeMasks(false);
        RgbaImage triangles = backend->RunFrames(2, 1.0f / 60);
        app.GetSystem<Renderer>().SetShapeMasks(true);
        RgbaImage quads = backend->RunFrames(frames, 1.0f / 60);
        Comparison out;
        if (triangles.empty() || quads.empty() || triangles.pixels.size() != quads.pixels.size()) {
            ADD_FAILURE() << "no frame read back";
            return out;
        }
        std::vector<bool> edges = Edges(triangles);
        // SDL's software renderer maps textures up to a pixel further right and down than its triangles.
        int reach = GetParam() ? 2 : 1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                auto i = static_cast<std::size_t>(y * kWidth + x);
                if (Difference(triangles, quads, i, i) <= kSame) continue;
                ++out.pixels;
                if (!NearEdge(edges, x, y, reach)) ++out.awayFromEdges;
            }
        }
        return out;
    }

    Application app;
    std::unique_ptr<SdlBackend> backend;
};

TEST_P(ShapeMasks, MatchTheTrianglesExceptAlongEdges) {
    Comparison c = Compare(Shapes, 2);
    EXPECT_EQ(c.awayFromEdges, 0);
    EXPECT_GT(c.pixels, 0);  // the quads were drawn: their edges are soft
    EXPECT_EQ(app.GetSystem<Renderer>().lastFrame().drawCalls, 1);
}

TEST_P(ShapeMasks, EmptyingTheAtlasKeepsWhatWasQueued) {
    Comparison c = Compare(ManySizes, 1);
    EXPECT_EQ(c.awayFromEdges, 0);
    EXPECT_GT(app.GetSystem<Renderer>().lastFrame().drawCalls, 1);  // the atlas was emptied
}

// A mask made for a nearby size, stretched over the wanted shape, covers
// each pixel as the wanted shape would, give or take its softer or sharper
// edge: corners keep their round, bands their width.
TEST(ShapeMaskSizes, StretchedMasksKeepTheirContour) {
    const ShapeMaskKey shapes[] = {
        {{9, 31}, 6.75f, 0, false},    {{23, 17}, 6.75f, 0, false}, {{37, 40}, 7.5f, 0, false},
        {{180, 96}, 18, 0, false},     {{84, 84}, 42, 0, false},     {{61, 30}, 15, 0, false},  // a pill
        {{150, 70}, 12, 3.6f, false},  {{90, 90}, 0, 4.8f, true},    {{41, 13}, 0, 0, true},
    };
    for (const ShapeMaskKey& wanted : shapes) {
        ShapeMaskKey drawn = ShapeAtlas::Drawn(wanted);
        Vec2 stretch{drawn.size.x / wanted.size.x, drawn.size.y / wanted.size.y};
        Vec2 reach = (wanted.size + Vec2{wanted.band, wanted.band}) / 2 + Vec2{2, 2};
        float worst = 0;
        for (float y = -reach.y; y <= reach.y; y += 0.25f) {
            for (float x = -reach.x; x <= reach.x; x += 0.25f) {
                float want = ShapeAtlas::Coverage(wanted, {x, y});
                float got = ShapeAtlas::Coverage(drawn, {x * stretch.x, y * stretch.y});
                worst = std::max(worst, std::abs(want - got));
            }
        }
        EXPECT_LT(worst, 0.4f) << wanted.size.x << "x" << wanted.size.y << " radius " << wanted.radius << " band "
                               << wanted.band << " from " << drawn.size.x << "x" << drawn.size.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, ShapeMasks, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Software" : "Accelerated"; });

}  // namespace
