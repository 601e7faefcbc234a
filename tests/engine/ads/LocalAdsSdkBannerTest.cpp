// Banners of the local SDK: a strip at the chosen edge that shows once a
// banner has loaded, its events, and its removal.
#include <gtest/gtest.h>

#include "AdsTestLoop.hpp"
#include "EventRecorder.hpp"
#include "engine/core/Screen.hpp"

using namespace engine::ads;
using Events = std::vector<std::string>;

namespace {

class LocalAdsSdkBanner : public ::testing::TestWithParam<AdPosition> {
protected:
    AdsTestLoop loop;
    EventRecorder recorder;
};

TEST_P(LocalAdsSdkBanner, StripShowsAtItsEdgeOnceLoaded) {
    auto banner = loop.sdk.CreateBannerView("unit-b", AdSize::Banner(), GetParam());
    // Subscribing before the load is requested ensures that no event is missed.
    recorder.Watch(*banner);
    auto strip = loop.sdk.StripOf(*banner);
    ASSERT_TRUE(strip);
    loop.Frame();
    // The strip exists as soon as the view is created but stays hidden until an advertisement has
    // loaded.
    EXPECT_FALSE(strip->isVisible());

    banner->LoadAd({});
    loop.RunFor(0.6f);
    ASSERT_TRUE(strip->isVisible());
    EXPECT_EQ(recorder.events(), (Events{"loaded", "impression", "paid 1500"}));

    engine::Rect rect = strip->strip->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Sizes are given for a window 720 high and scale with its height: at 1080 the factor is 1.5,
    // and the 320 by 50 strip measures 480 by 75.
    float scale = static_cast<float>(engine::Screen::height()) / 720.0f;
    EXPECT_NEAR(rect.w, 320 * scale, 0.5f);
    EXPECT_NEAR(rect.h, 50 * scale, 0.5f);
    EXPECT_NEAR(rect.Center().x, engine::Screen::width() / 2.0f, 0.5f);
    // Screen y grows downwards here, so the gap is y itself at the top, and the window height
    // minus the strip's lower edge at the bottom.
    float edgeGap = GetParam() == AdPosition::Top ? rect.y : engine::Screen::height() - (rect.y + rect.h);
    EXPECT_NEAR(edgeGap, 0, 0.5f);

    loop.Click(rect.Center());
    EXPECT_EQ(recorder.Count("clicked"), 1);

    banner->Destroy();
    loop.Frame();
    // The view object is still held, but its strip is gone one frame after Destroy and can no
    // longer be looked up.
    EXPECT_FALSE(strip);
    EXPECT_FALSE(loop.sdk.StripOf(*banner));
}

INSTANTIATE_TEST_SUITE_P(Edges, LocalAdsSdkBanner, ::testing::Values(AdPosition::Top, AdPosition::Bottom),
                         [](const auto& param) { return param.param == AdPosition::Top ? "Top" : "Bottom"; });

TEST(LocalAdsSdkBannerLoad, ScriptedErrorKeepsTheStripHidden) {
    AdsTestLoop loop;
    EventRecorder recorder;
    loop.sdk.ScriptLoadError("unit-b", {2, "Network error."});
    auto banner = loop.sdk.CreateBannerView("unit-b", AdSize::Banner(), AdPosition::Bottom);
    recorder.Watch(*banner);
    banner->LoadAd({});
    loop.RunFor(0.6f);
    // The whole list is compared, so a failed load must report neither an impression nor a
    // payment.
    EXPECT_EQ(recorder.events(), (Events{"load failed Code: 2, Message: Network error."}));
    EXPECT_FALSE(loop.sdk.StripOf(*banner)->isVisible());
}

TEST(LocalAdsSdkBannerLoad, ViewDroppedWithoutDestroyTakesItsStripAlong) {
    AdsTestLoop loop;
    auto banner = loop.sdk.CreateBannerView("unit-b", AdSize::Banner(), AdPosition::Top);
    auto strip = loop.sdk.StripOf(*banner);
    banner->LoadAd({});
    // The view goes away while its load is still pending; the 0.6 s that follow cover the time a
    // load takes.
    banner.reset();
    loop.RunFor(0.6f);
    EXPECT_FALSE(strip);
}

}  // namespace
