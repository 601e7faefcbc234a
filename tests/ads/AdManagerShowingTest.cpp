// Showing advertisements through the ads manager: the reward, reloads after
// a showing, and what happens when nothing is loaded yet.
#include <gtest/gtest.h>

#include <thread>

#include "AdManagerFixture.hpp"
#include "engine/core/SceneManager.hpp"

using engine::LogLevel;
using Lines = std::vector<std::string>;

namespace {

// Each test begins with a manager already created but no frame run, so nothing is loaded until the
// test runs the loop.
class AdManagerShowing : public AdManagerFixture, public ::testing::Test {
protected:
    // Base classes are constructed before members, so the loop and the log capture exist when the
    // manager is created here.
    AdManager& manager = CreateManager();

    // The SDK reports the close on its thread; the manager handles it in the next frame.
    void CloseAndHandle() {
        loop.sdk.TapClose();
        // Without this wait the single frame could run before the report has arrived, and the
        // close would go unhandled.
        loop.sdk.WaitForDeliveries();
        loop.Frame();
    }
};

TEST_F(AdManagerShowing, RewardedBeforeALoadDoesNothingAndNeverRewards) {
    int rewards = 0;
    // The reward is asked for once before the first frame and once after it; in both cases there
    // is no ad to show.
    manager.ShowRewardedAd([&rewards] { ++rewards; });
    loop.Frame();
    manager.ShowRewardedAd([&rewards] { ++rewards; });
    manager.ShowInterstitialAd();
    EXPECT_FALSE(loop.sdk.showingAd());

    ASSERT_TRUE(StartAndLoad(manager));
    // Six seconds are longer than the 5.5 s in which a watched ad gives its reward elsewhere in
    // these tests, so a request that had been remembered would show up here.
    loop.RunFor(6);
    EXPECT_FALSE(loop.sdk.showingAd());
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(log.Contains("Rewarded ad rewarded the user."));
    EXPECT_TRUE(manager.rewarded->CanShowAd());
}

TEST_F(AdManagerShowing, RewardReachesTheCallbackOnceOnTheLoopThread) {
    ASSERT_TRUE(StartAndLoad(manager));
    const auto loopThread = std::this_thread::get_id();
    int rewards = 0;
    bool onLoopInFrame = false;
    // Only this callback sets onLoopInFrame, so the flag also proves that the first request's
    // callback is the one that ran.
    manager.ShowRewardedAd([&] {
        ++rewards;
        onLoopInFrame = std::this_thread::get_id() == loopThread && loop.app.inFrame();
    });
    // A second request right after the first must not add a reward; both callbacks raise the same
    // counter, which has to end at 1.
    manager.ShowRewardedAd([&] { ++rewards; });
    loop.RunFor(5.5f);
    CloseAndHandle();
    // The extra second gives the half second reload time to finish, so its line is the last one in
    // the list below.
    loop.RunFor(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(onLoopInFrame);
    EXPECT_EQ(CountExact("Rewarded ad rewarded the user. Type: Reward, amount: 10.", LogLevel::Info), 1);
    // The close is logged twice, by two lines that differ in the capital of "Ad", and both come
    // before the reload. The new response is local-3 because the two first loads used up 1 and 2.
    EXPECT_EQ(LinesFrom("Rewarded ad full screen content opened."),
              (Lines{"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                     "Rewarded ad paid 1500 USD.", "Rewarded ad rewarded the user. Type: Reward, amount: 10.",
                     "Rewarded ad full screen content closed.", "Rewarded Ad full screen content closed.",
                     "Loading the rewarded ad.",
                     "Rewarded ad loaded with response : ResponseId: local-3, Adapter: LocalTestAdapter, "
                     "AdUnitId: unit-rewarded"}));
}

// What differs between the two kinds, so that one test body serves both. The function pointers
// take lambdas without captures, and held returns the common base type, or null while no ad is
// held.
struct ReloadCase {
    const char* name;
    void (*show)(AdManager&);
    const engine::ads::FullScreenAd* (*held)(const AdManager&);
    const char* adUnitId;
    float watchSeconds;
    Lines linesAfterClose;
};

void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }

class AdManagerReload : public AdManagerShowing, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(AdManagerReload, ClosedAdIsReloadedInTheFrameThatHearsTheClose) {
    const ReloadCase& c = GetParam();
    ASSERT_TRUE(StartAndLoad(manager));
    // The id is copied as text because the ad is destroyed at the close; a new ad could even get
    // the old one's address, so comparing pointers would prove little.
    const std::string shown = c.held(manager)->GetResponseInfo().responseId;
    c.show(manager);
    loop.RunFor(c.watchSeconds);
    // Drops the lines of the opening and the watching, leaving just what the close causes.
    log.Clear();
    CloseAndHandle();
    EXPECT_EQ(LinesFrom(c.linesAfterClose.front()), c.linesAfterClose);
    // One request from the start and one from the reload.
    EXPECT_EQ(loop.sdk.loadRequests(c.adUnitId), 2);
    // The load takes half a second, so right after the handling frame the manager holds neither
    // the old ad nor the new one.
    EXPECT_EQ(c.held(manager), nullptr) << "the shown ad is destroyed and dropped before the reload";

    ASSERT_TRUE(loop.RunUntil([&] { return c.held(manager) != nullptr; }, 1));
    EXPECT_NE(c.held(manager)->GetResponseInfo().responseId, shown);
    EXPECT_TRUE(c.held(manager)->CanShowAd());
}

// The rewarded ad is closed after one second, well before the 5.5 s the reward test allows, so the
// reload is shown not to depend on a reward.
const ReloadCase kReloads[] = {
    {"Interstitial", [](AdManager& m) { m.ShowInterstitialAd(); },
     [](const AdManager& m) -> const engine::ads::FullScreenAd* { return m.interstitial.get(); },
     AdManagerFixture::kInterstitialId, 3.1f,
     {"Interstitial ad full screen content closed.", "Interstitial Ad full screen content closed.",
      "Loading the interstitial ad."}},
    {"Rewarded", [](AdManager& m) { m.ShowRewardedAd(); },
     [](const AdManager& m) -> const engine::ads::FullScreenAd* { return m.rewarded.get(); },
     AdManagerFixture::kRewardedId, 1.0f,
     {"Rewarded ad full screen content closed.", "Rewarded Ad full screen content closed.",
      "Loading the rewarded ad."}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, AdManagerReload, ::testing::ValuesIn(kReloads),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdManagerShowing, AdThatFailsToOpenIsLoggedAndReloaded) {
    ASSERT_TRUE(StartAndLoad(manager));
    // The rewarded ad takes the screen first, which makes the interstitial request in the next
    // line fail to open.
    manager.ShowRewardedAd();
    manager.ShowInterstitialAd();
    loop.Frame();
    loop.Frame();
    const std::string line =
        "Interstitial ad failed to open full screen content with error : Code: 3, Message: Another full screen ad is "
        "already showing.";
    EXPECT_EQ(CountExact(line, LogLevel::Error), 2) << "once as an event, once by the reload handler";
    // The last line being the load shows that the reload comes after both error lines.
    EXPECT_EQ(LinesFrom(line).back(), "Loading the interstitial ad.");
    EXPECT_EQ(loop.sdk.loadRequests(kInterstitialId), 2);
}

TEST_F(AdManagerShowing, InterstitialDoesNotHoldUpTheSceneChange) {
    engine::SceneManager::Register(0, "Menu", [] { engine::GameObject::Create("MenuThing"); });
    engine::SceneManager::Register(1, "Game", [] { engine::GameObject::Create("GameThing"); });
    ASSERT_TRUE(StartAndLoad(manager));
    // Both calls are posted as one piece of work, so the ad is requested and the scene changed in
    // the same frame, in that order.
    loop.app.Post([this] {
        manager.ShowInterstitialAd();
        engine::SceneManager::LoadScene(1);
    });
    loop.Frame();
    loop.Frame();
    // Nobody closes the ad in this test: the new scene must be there while the overlay is still
    // up.
    EXPECT_NE(engine::GameObject::Find("GameThing"), nullptr);
    EXPECT_TRUE(loop.sdk.overlay());
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content opened."));
}

TEST_F(AdManagerShowing, BannerViewIsMadeLoadedReplacedAndRemoved) {
    using engine::ads::AdPosition;
    loop.Frame();
    manager.Loadbanner(AdPosition::Top);
    EXPECT_EQ(LinesFrom("Creating banner view"), (Lines{"Creating banner view", "Loading banner ad."}));
    // The test keeps its own handle, so the old view can still be asked about its state after the
    // manager has replaced it.
    auto first = manager.banner;
    // Slightly longer than the half second a load takes, so the strip is visible by now.
    loop.RunFor(0.6f);
    ASSERT_TRUE(loop.sdk.StripOf(*first)->isVisible());
    EXPECT_EQ(first->adUnitId(), kBannerId);

    log.Clear();
    manager.Loadbanner(AdPosition::Bottom);
    EXPECT_EQ(manager.banner, first) << "an existing view is reused";
    EXPECT_EQ(LinesFrom("Loading banner ad."), (Lines{"Loading banner ad."}));

    log.Clear();
    // Unlike Loadbanner, this call replaces an existing view. The log names the creation first and
    // the removal of the old view second.
    manager.CreateBannerView(AdPosition::Bottom);
    EXPECT_EQ(LinesFrom("Creating banner view"), (Lines{"Creating banner view", "Destroying banner view."}));
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_EQ(manager.banner->position(), AdPosition::Bottom);

    log.Clear();
    auto second = manager.banner;
    manager.DestroyBannerView();
    // The repeated call finds no view and writes nothing, so the list below holds a single line.
    manager.DestroyBannerView();
    EXPECT_EQ(LinesFrom("Destroying banner view."), (Lines{"Destroying banner view."}));
    EXPECT_FALSE(manager.banner);
    EXPECT_TRUE(second->isDestroyed());
}

}  // namespace
