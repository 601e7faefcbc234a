// The local SDK's advertisements drawn in a real window, over the game's UI.
// ctest runs under Xvfb; without any display the test skips.
#include <gtest/gtest.h>

#include <memory>

#include "AdsTestLoop.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

using namespace engine::ads;

namespace {

struct Pixel {
    int r, g, b;
};

Pixel At(const engine::RgbaImage& image, int x, int y) {
    // Each pixel takes four bytes, of which the alpha is dropped. With a width of 1280, the point
    // (20, 700) starts at byte (700 * 1280 + 20) * 4 = 3584080. There is no range check, so x and
    // y must lie inside the image.
    const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2]};
}

class OverlayInWindow : public ::testing::Test {
protected:
    AdsTestLoop loop;
    std::unique_ptr<engine::SdlBackend> backend;

    void SetUp() override {
        try {
            backend = std::make_unique<engine::SdlBackend>(loop.app, engine::BackendOptions{});
        } catch (const std::exception& e) {
            // Skipping here also skips the test body, but TearDown still runs and then finds a
            // null backend.
            GTEST_SKIP() << "no display: " << e.what();
        }
        // A bright game screen that every advertisement must cover.
        engine::GameObject& gameUi = engine::GameObject::Create("GameUi");
        gameUi.AddComponent<engine::ui::Canvas>().sortingOrder = 100;
        engine::GameObject& fill = engine::GameObject::Create("Fill", &gameUi.transform());
        fill.AddComponent<engine::ui::RectTransform>().Stretch();
        fill.AddComponent<engine::ui::Image>().color = engine::Color::White();
    }
    void TearDown() override {
        backend.reset();
        // The size is set through a static call and does not belong to the loop, so it is put back
        // for later tests in the same process.
        engine::Screen::SetSize(1280, 720);
    }
};

TEST_F(OverlayInWindow, InterstitialAndBannerAreDrawnAboveTheGame) {
    std::shared_ptr<InterstitialAd> ad;
    loop.sdk.LoadInterstitialAd("unit-i", {}, [&ad](std::shared_ptr<InterstitialAd> loaded, std::optional<AdError>) {
        ad = std::move(loaded);
    });
    auto banner = loop.sdk.CreateBannerView("unit-b", AdSize::Banner(), AdPosition::Top);
    banner->LoadAd({});
    ASSERT_TRUE(loop.RunUntil([&] { return ad != nullptr; }));
    // This frame is drawn before Show, so the banner can be checked without the interstitial over
    // it.
    engine::RgbaImage before = backend->RunFrames(1, AdsTestLoop::kFrame);
    ad->Show();
    engine::RgbaImage image = backend->RunFrames(2, AdsTestLoop::kFrame);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    Pixel bannerStrip = At(before, 485, 25);
    EXPECT_GT(bannerStrip.r, 200);
    // The white game screen would give a blue of 255 here, so a low blue beside a high red has to
    // come from the banner.
    EXPECT_LT(bannerStrip.b, 120);
    Pixel backdrop = At(image, 20, 700);
    // Bare white would add up to 765.
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 150) << "the game shows through";
    Pixel panel = At(image, 280, 165);
    // White would pass these two checks as well, so it is the backdrop check that proves the game
    // is covered.
    EXPECT_GT(panel.r, 200);
    EXPECT_GT(panel.b, 180);
}

}  // namespace
