// Start-up, loading and reloading of the ads manager, one manager per run,
// and delivery of the SDK's reports on the frame loop.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "AdManagerFixture.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

using engine::LogLevel;
using Lines = std::vector<std::string>;

namespace {

// Each test starts with no manager: the body calls CreateManager itself, so it can set up scenes
// or hooks first.
class AdManagerLoading : public AdManagerFixture, public ::testing::Test {};

TEST_F(AdManagerLoading, InitialisesCapsTheFrameRateAndLoadsBothKindsASecondAfterInitialisation) {
    CreateManager();
    // One frame is enough for the SDK's initialise call and the frame rate; the end of the
    // initialisation comes later and is waited for below.
    loop.Frame();
    EXPECT_EQ(loop.sdk.initializeCalls(), 1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 1000);

    ASSERT_TRUE(loop.RunUntil([&] { return loop.sdk.isInitialized(); }));
    // The two waits bracket the one second delay: after 0.9 s nothing has been requested, and at
    // about 1.1 s both kinds have been.
    loop.RunFor(0.9f);
    EXPECT_EQ(loop.sdk.loadRequests(kInterstitialId), 0);
    EXPECT_EQ(loop.sdk.loadRequests(kRewardedId), 0);
    loop.RunFor(0.2f);
    EXPECT_EQ(loop.sdk.loadRequests(kInterstitialId), 1);
    EXPECT_EQ(loop.sdk.loadRequests(kRewardedId), 1);

    ASSERT_TRUE(StartAndLoad(*AdManager::instance()));
    // The response ids are numbered in request order, so local-1 belongs to the interstitial ad,
    // which is requested first.
    EXPECT_EQ(LinesFrom("Loading the interstitial ad."),
              (Lines{"Loading the interstitial ad.", "Loading the rewarded ad.",
                     "Interstitial ad loaded with response : ResponseId: local-1, Adapter: LocalTestAdapter, "
                     "AdUnitId: unit-interstitial",
                     "Rewarded ad loaded with response : ResponseId: local-2, Adapter: LocalTestAdapter, "
                     "AdUnitId: unit-rewarded"}));
}

TEST_F(AdManagerLoading, TwoScenesWithAManagerLeaveTheFirstOneAlive) {
    // Both scenes use the same builder, so entering the second one creates another manager while
    // the first is still alive.
    auto build = [this] { CreateManager(); };
    engine::SceneManager::Register(0, "Menu", build);
    engine::SceneManager::Register(1, "Game", build);
    engine::SceneManager::LoadScene(0);
    AdManager* first = AdManager::instance();
    ASSERT_TRUE(StartAndLoad(*first));

    engine::SceneManager::LoadScene(1);
    // Three seconds outlast the one second delay and the half second load, so a second manager
    // that started its own work would raise the counts below.
    loop.RunFor(3);
    auto managers = engine::FindObjectsOfType<AdManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers.front(), first);
    EXPECT_EQ(AdManager::instance(), first);
    EXPECT_TRUE(first->interstitial && first->rewarded);
    EXPECT_EQ(loop.sdk.initializeCalls(), 1);
    EXPECT_EQ(loop.sdk.loadRequests(kInterstitialId), 1);
}

// One kind of ad fails and the other, named by healthyId, must still load; line is the whole text
// of the expected error.
struct LoadFailureCase {
    const char* name;
    const char* failingId;
    const char* line;
    const char* healthyId;
};

void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.name; }

class AdManagerLoadFailure : public AdManagerFixture, public ::testing::TestWithParam<LoadFailureCase> {};

TEST_P(AdManagerLoadFailure, IsLoggedWithItsTextAndNotRetried) {
    const LoadFailureCase& c = GetParam();
    // The error is scripted before the loop runs, so it is in place when the first request goes
    // out.
    loop.sdk.ScriptLoadError(c.failingId, {3, "No fill."});
    AdManager& manager = CreateManager();
    // Twelve seconds leave ample room for a retry, which would show as a second request for the
    // failing id.
    loop.RunFor(12);
    EXPECT_EQ(CountExact(c.line, LogLevel::Error), 1);
    EXPECT_EQ(loop.sdk.loadRequests(c.failingId), 1);
    EXPECT_EQ(loop.sdk.loadRequests(c.healthyId), 1);
    // With the interstitial id failing, the comparison gives false here and true in the next line,
    // so just the failed kind stays empty.
    EXPECT_EQ(static_cast<bool>(manager.interstitial), std::string(c.failingId) != kInterstitialId);
    EXPECT_EQ(static_cast<bool>(manager.rewarded), std::string(c.failingId) != kRewardedId);
}

// The lines are compared exactly, including the small first letter of the interstitial one.
const LoadFailureCase kLoadFailures[] = {
    {"Interstitial", AdManagerFixture::kInterstitialId,
     "interstitial ad failed to load an ad with error : Code: 3, Message: No fill.", AdManagerFixture::kRewardedId},
    {"Rewarded", AdManagerFixture::kRewardedId, "Rewarded ad failed to load an ad with error : Code: 3, Message: No fill.",
     AdManagerFixture::kInterstitialId},
};

INSTANTIATE_TEST_SUITE_P(Kinds, AdManagerLoadFailure, ::testing::ValuesIn(kLoadFailures),
                         [](const auto& param) { return std::string(param.param.name); });

// Every line the manager writes comes from one of its handlers or from the
// game's calls, so its log shows where its work runs.
TEST_F(AdManagerLoading, EveryReportIsHandledOnTheLoopThreadInsideAFrame) {
    const auto loopThread = std::this_thread::get_id();
    // The hook runs on whichever thread logs, so the counters need a lock.
    std::mutex mutex;
    int lines = 0;
    int offLoop = 0;
    int hook = engine::Log::AddHook([&](const engine::LogLine&) {
        std::lock_guard lock(mutex);
        ++lines;
        bool onLoop = std::this_thread::get_id() == loopThread;
        if (!onLoop || !loop.app.inFrame()) ++offLoop;
    });
    AdManager& manager = CreateManager();
    ASSERT_TRUE(StartAndLoad(manager));
    // Posting makes the call run inside a frame; called straight from the test, a line it wrote
    // would be counted as off the loop.
    loop.app.Post([&manager] { manager.ShowRewardedAd([] {}); });
    loop.RunFor(0.1f);
    loop.sdk.TapCreative();
    loop.RunFor(5.5f);
    loop.sdk.TapClose();
    loop.RunFor(0.8f);
    loop.app.Post([&manager] { manager.ShowInterstitialAd(); });
    loop.RunFor(3.2f);
    loop.sdk.TapClose();
    loop.RunFor(0.8f);
    engine::Log::RemoveHook(hook);

    std::lock_guard lock(mutex);
    // Without a single line, offLoop would be zero as well and the next check would prove nothing.
    ASSERT_GT(lines, 0);
    EXPECT_EQ(offLoop, 0);
    EXPECT_EQ(CountExact("Rewarded ad was clicked.", LogLevel::Info), 1);
    EXPECT_EQ(CountExact("Rewarded ad rewarded the user. Type: Reward, amount: 10.", LogLevel::Info), 1);
    EXPECT_EQ(CountExact("Interstitial ad paid 1500 USD.", LogLevel::Info), 1);
}

}  // namespace
