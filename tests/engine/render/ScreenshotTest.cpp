// Opens a real window; ctest runs under Xvfb. Without any display the tests
// skip rather than fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
};

// Pixels are stored row by row with four bytes each, so (5, 5) in a 320 wide image starts at (5 *
// 320 + 5) * 4 = 6420. Alpha is dropped, and x and y must lie inside the image.
Pixel At(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2]};
}

// The parameter chooses the software renderer when true. The backend is declared after the
// application it refers to, so it would also be destroyed first.
class Screenshot : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        BackendOptions options;
        options.width = 320;
        options.height = 240;
        options.software = GetParam();
        // A skip during set-up keeps the test body from running, so the bodies can use backend
        // without a null check.
        try {
            backend = std::make_unique<SdlBackend>(app, options);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
    }
    void TearDown() override {
        backend.reset();
        // The screen size is static and outlives the fixture, so it is put back for tests that run
        // later in the same process.
        Screen::SetSize(1280, 720);
    }

    Application app;
    std::unique_ptr<SdlBackend> backend;
};

TEST_P(Screenshot, CapturesTheDrawnFrameBeforeItIsPresented) {
    Camera& cam = GameObject::Create("camera").AddComponent<Camera>();
    cam.orthographicSize = 2;  // 60 pixels per unit at 240 high
    cam.backgroundColor = Color::Hex(0x102030);
    auto& sprite = GameObject::Create("block", Vec2{1, 0}).AddComponent<SpriteRenderer>();
    sprite.fill = Color::Hex(0xff0000);
    sprite.color = Color{1, 1, 1, 1};
    // The fill is white and the tint green, so a green pixel here proves that the tint was
    // applied; the red block has a white tint and shows its fill unchanged.
    auto& tinted = GameObject::Create("tinted", Vec2{-1, 0}).AddComponent<SpriteRenderer>();
    tinted.shape = Shape::Circle;
    tinted.fill = Color::White();
    tinted.color = Color{0, 1, 0, 1};

    RgbaImage image = backend->RunFrames(3, 1.0f / 60);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 240);
    // The sample points are the sprite centres: world x = 1 lies 60 pixels right of the middle, at
    // 220, and x = -1 at 100.
    Pixel background = At(image, 5, 5), block = At(image, 160 + 60, 120), circle = At(image, 160 - 60, 120);
    EXPECT_EQ(background.r, 0x10);
    EXPECT_EQ(background.g, 0x20);
    EXPECT_EQ(background.b, 0x30);
    EXPECT_EQ(block.r, 255);
    EXPECT_EQ(block.g, 0);
    EXPECT_EQ(circle.r, 0);
    EXPECT_EQ(circle.g, 255);
    EXPECT_GT(app.GetSystem<Renderer>().lastFrame().sprites, 1);

    // The parameter goes into the name so that the two renderer variants, which may run at the
    // same time, do not write or delete each other's file.
    auto file = std::filesystem::temp_directory_path() / ("nk_screenshot_" + std::to_string(GetParam()) + ".png");
    ASSERT_TRUE(PngWriter::Write(file, image));
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // The first signature byte is not a letter, so the comparison starts at the second.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(file);
}

TEST_P(Screenshot, TextsAreReusedAndForgottenWhenNoLongerDrawn) {
    Camera& cam = GameObject::Create("camera").AddComponent<Camera>();
    cam.orthographicSize = 2;
    auto& sprite = GameObject::Create("icon").AddComponent<SpriteRenderer>();
    sprite.label = "W";
    sprite.labelColor = Color::White();
    backend->RunFrames(2, 1.0f / 60);
    EXPECT_EQ(app.GetSystem<Renderer>().lastFrame().labels, 1);

    sprite.label = "C";
    // Running past kKeepFrames leaves the "W" unused for long enough to be dropped, while "C" is
    // drawn throughout and stays.
    backend->RunFrames(static_cast<int>(TextCache::kKeepFrames) + 5, 1.0f / 60);
    RgbaImage image = backend->RunFrames(1, 1.0f / 60);
    // Only the current label is kept; the old one was forgotten.
    EXPECT_EQ(app.GetSystem<Renderer>().cachedTextCount(), 1u);
    EXPECT_FALSE(image.empty());
}

INSTANTIATE_TEST_SUITE_P(Renderers, Screenshot, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Software" : "Accelerated"; });

}  // namespace
