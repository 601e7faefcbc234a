// Full-window advertisements of the local SDK: the overlay in the window, its
// countdown and close control, the events in order, the reward, and the
// rule that an advertisement shows once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestLoop.hpp"
#include "EventRecorder.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

using namespace engine::ads;
using engine::Ref;
using Events = std::vector<std::string>;

namespace {

class LocalAdsSdkShowing : public ::testing::Test {
protected:
    AdsTestLoop loop;
    EventRecorder recorder;

    template <class Ad>
    std::shared_ptr<Ad> Loaded() {
        // The callback writes to this local by reference, so the delivery has to happen before the
        // method returns. The 0.6 s run below leaves time for it.
        std::shared_ptr<Ad> loaded;
        auto keep = [&loaded](std::shared_ptr<Ad> ad, std::optional<AdError>) { loaded = std::move(ad); };
        // The branch has to be resolved at compile time: keep takes a pointer to one ad type and
        // would not convert to the callback of the other load call.
        if constexpr (std::is_same_v<Ad, RewardedAd>) {
            loop.sdk.LoadRewardedAd("unit-r", {}, keep);
        } else {
            loop.sdk.LoadInterstitialAd("unit-i", {}, keep);
        }
        loop.RunFor(0.6f);
        EXPECT_TRUE(loaded);
        // Watching starts before the caller can show the ad, so the opening events are recorded
        // too.
        recorder.Watch(*loaded);
        return loaded;
    }

    Ref<LocalAdOverlay> overlay() const { return loop.sdk.overlay(); }
    // Needs an overlay on screen, because it goes through the overlay's Ref to reach the button.
    engine::Vec2 CloseControl() const { return AdsTestLoop::CentreOf(*overlay()->closeButton); }
};

TEST_F(LocalAdsSdkShowing, InterstitialOpensAboveTheGameAndClosesOnlyAfterItsDelay) {
    auto ad = Loaded<InterstitialAd>();
    ad->Show();
    loop.Frame();
    ASSERT_TRUE(overlay());
    // Comparing the whole list fixes the order and also rules out further events at this point.
    EXPECT_EQ(recorder.events(), (Events{"opened", "impression", "paid 1500 USD"}));
    for (auto thread : recorder.threads()) EXPECT_EQ(thread, loop.sdk.deliveryThreadId());
    EXPECT_FALSE(ad->CanShowAd());

    auto* canvas = overlay()->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, LocalAdOverlay::kSortingOrder);
    // The last canvas in draw order is painted over the others, so the overlay has to be at the
    // back of this list.
    EXPECT_EQ(engine::ui::Canvas::RootCanvasesInDrawOrder().back(), canvas);

    EXPECT_FALSE(overlay()->closeButton->gameObject().activeInHierarchy());
    // The position is taken while the button is still inactive. The same point is clicked too
    // early here and again after the delay, so only the elapsed time differs.
    engine::Vec2 close = CloseControl();
    loop.Click(close);
    // Closing is tried through the pointer and through the SDK call, and both must be ignored
    // before the delay has passed.
    loop.sdk.TapClose();
    loop.Frame();
    EXPECT_TRUE(overlay()) << "closed before its delay";
    EXPECT_EQ(recorder.Count("closed"), 0);

    loop.RunFor(3);
    EXPECT_EQ(overlay()->countdown->text, "Ad");
    ASSERT_TRUE(overlay()->closeButton->gameObject().activeInHierarchy());
    loop.Click(close);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(loop.sdk.showingAd());
    EXPECT_EQ(recorder.events().back(), "closed");
    EXPECT_EQ(recorder.Count("closed"), 1);
}

TEST_F(LocalAdsSdkShowing, BackdropTakesThePointerAwayFromTheGameUi) {
    engine::GameObject& gameUi = engine::GameObject::Create("GameUi");
    gameUi.AddComponent<engine::ui::Canvas>().sortingOrder = 100;
    engine::GameObject& buttonObject = engine::GameObject::Create("Play", &gameUi.transform());
    // The game's button is stretched over its whole canvas, so a click that got past the overlay
    // would raise gameClicks wherever it landed.
    buttonObject.AddComponent<engine::ui::RectTransform>().Stretch();
    buttonObject.AddComponent<engine::ui::Image>();
    int gameClicks = 0;
    buttonObject.AddComponent<engine::ui::Button>().onClick.AddListener([&gameClicks] { ++gameClicks; });

    auto ad = Loaded<InterstitialAd>();
    ad->Show();
    loop.Frame();
    engine::Vec2 creative = AdsTestLoop::CentreOf(*overlay()->creative);
    loop.Click(creative);
    loop.Click(creative);
    // This point lies away from the creative, so it tests the backdrop itself. It must add neither
    // a game click nor a second "clicked" event.
    loop.Click({10, 700});
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(recorder.Count("clicked"), 1) << "one click per showing";
}

TEST_F(LocalAdsSdkShowing, OverlaySurvivesASceneChange) {
    engine::SceneManager::Register(0, "Menu", [] { engine::GameObject::Create("MenuThing"); });
    engine::SceneManager::Register(1, "Game", [] { engine::GameObject::Create("GameThing"); });
    engine::SceneManager::LoadScene(0);
    auto ad = Loaded<InterstitialAd>();
    ad->Show();
    // The scene changes between Show and the next frame. Finding "GameThing" below proves that the
    // change took place, so the overlay's survival means something.
    engine::SceneManager::LoadScene(1);
    loop.Frame();
    ASSERT_NE(engine::GameObject::Find("GameThing"), nullptr);
    EXPECT_TRUE(overlay());
    EXPECT_EQ(recorder.Count("opened"), 1);
}

TEST_F(LocalAdsSdkShowing, AnAdShowsOnceAndNotOverAnotherOne) {
    auto first = Loaded<InterstitialAd>();
    auto second = Loaded<InterstitialAd>();
    first->Show();
    // The recorder watches both ads, so the counts below cover the two together. The refused ad
    // reports a failure and stays available.
    second->Show();
    loop.Frame();
    EXPECT_EQ(loop.sdk.showingAd(), first);
    EXPECT_EQ(recorder.Count("failed Code: 3, Message: Another full screen ad is already showing."), 1);
    EXPECT_TRUE(second->CanShowAd()) << "a refused showing does not use the ad up";

    // Three seconds take the first ad past its close delay, so TapClose is accepted this time.
    // Showing it again then fails because it is used up, and "opened" stays at one.
    loop.RunFor(3);
    loop.sdk.TapClose();
    loop.Frame();
    first->Show();
    loop.Frame();
    EXPECT_FALSE(loop.sdk.showingAd());
    EXPECT_EQ(recorder.Count("failed Code: 2, Message: The ad has already been shown."), 1);
    EXPECT_EQ(recorder.Count("opened"), 1);
}

TEST_F(LocalAdsSdkShowing, DestroyingAShowingAdTakesItDownSilently) {
    auto ad = Loaded<InterstitialAd>();
    ad->Show();
    loop.Frame();
    // Destroying is not the same as closing: the overlay goes, but no "closed" event is sent. A
    // later Show reports its own error instead of opening.
    ad->Destroy();
    loop.Frame();
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(loop.sdk.showingAd());
    EXPECT_EQ(recorder.Count("closed"), 0);
    ad->Show();
    loop.Frame();
    EXPECT_EQ(recorder.Count("failed Code: 4, Message: The ad has been destroyed."), 1);
}

struct RewardCase {
    const char* name;
    float watchSeconds;  // before the close control is used
    // With a scale of 0 the game's clock stands still.
    float timeScale;
    int rewards;
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

// The base fixture is already a ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LocalAdsSdkReward : public LocalAdsSdkShowing, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(LocalAdsSdkReward, PaysOnceWhenWatchedToTheEnd) {
    const RewardCase& c = GetParam();
    auto ad = Loaded<RewardedAd>();
    std::vector<Reward> rewards;  // written on the SDK thread, read after each delivery wait
    std::vector<std::thread::id> threads;
    // The paused case still expects its reward after 5.2 s, so the countdown must not depend on
    // scaled time.
    engine::Time::SetTimeScale(c.timeScale);
    ad->Show([&](const Reward& r) {
        rewards.push_back(r);
        threads.push_back(std::this_thread::get_id());
    });
    loop.Frame();
    // The countdown starts at 5 s. Leaving after 2 s pays nothing, 5.2 s pays once, and 9 s still
    // pays only once.
    EXPECT_EQ(overlay()->countdown->text, "Reward in 5 s");
    EXPECT_TRUE(overlay()->closeButton->gameObject().activeInHierarchy()) << "a rewarded ad may be left at any time";

    loop.RunFor(c.watchSeconds);
    loop.Click(CloseControl());
    // The extra second gives a late or repeated reward the chance to show up before the count is
    // checked.
    loop.RunFor(1);
    ASSERT_EQ(static_cast<int>(rewards.size()), c.rewards);
    for (const Reward& r : rewards) {
        EXPECT_EQ(r.type, "Reward");
        EXPECT_EQ(r.amount, 10);
    }
    for (auto thread : threads) EXPECT_EQ(thread, loop.sdk.deliveryThreadId());
    EXPECT_EQ(recorder.Count("closed"), 1);
    EXPECT_FALSE(overlay());
}

const RewardCase kRewardCases[] = {
    {"ClosedEarly", 2.0f, 1, 0},
    {"WatchedToTheEnd", 5.2f, 1, 1},
    {"WatchedLongAfter", 9.0f, 1, 1},
    {"WhileTheGameIsPaused", 5.2f, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, LocalAdsSdkReward, ::testing::ValuesIn(kRewardCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
