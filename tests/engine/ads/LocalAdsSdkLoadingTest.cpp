// Initialisation and loads of the local SDK: delays, scripted failures and
// delivery on the SDK's own thread.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "AdsTestLoop.hpp"

using namespace engine::ads;

namespace {

struct LoadResult {
    bool done = false;
    // The success and failure tests expect one of this and the error to be filled and the other to
    // be empty, so the ad stays null after a failed load.
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
    // Taken inside the callback, so it names the thread that delivered the result and not the one
    // that asked for it.
    std::thread::id thread;
};

struct AdKind {
    const char* name;
    // A plain function pointer is enough because the lambdas in kKinds capture nothing. It hides
    // the ad type, so one test body can drive both typed load calls.
    void (*load)(LocalAdsSdk& sdk, const std::string& adUnitId, std::shared_ptr<LoadResult> result);
};

void PrintTo(const AdKind& c, std::ostream* os) { *os << c.name; }

template <class Ad>
AdsSdk::LoadCallback<Ad> Into(std::shared_ptr<LoadResult> result) {
    // The callback holds its own reference to the result, so the result outlives the test body if
    // a delivery comes late. Storing the ad converts its pointer to the common FullScreenAd base.
    return [result](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
        result->done = true;
        result->ad = std::move(ad);
        result->error = std::move(error);
        result->thread = std::this_thread::get_id();
    };
}

const AdKind kKinds[] = {
    {"Interstitial",
     [](LocalAdsSdk& sdk, const std::string& id, std::shared_ptr<LoadResult> r) {
         sdk.LoadInterstitialAd(id, {}, Into<InterstitialAd>(r));
     }},
    {"Rewarded",
     [](LocalAdsSdk& sdk, const std::string& id, std::shared_ptr<LoadResult> r) {
         sdk.LoadRewardedAd(id, {}, Into<RewardedAd>(r));
     }},
};

class LocalAdsSdkLoading : public ::testing::TestWithParam<AdKind> {
protected:
    AdsTestLoop loop;

    std::shared_ptr<LoadResult> Load(const std::string& adUnitId) {
        auto result = std::make_shared<LoadResult>();
        GetParam().load(loop.sdk, adUnitId, result);
        return result;
    }
};

TEST_P(LocalAdsSdkLoading, DeliversAnAdAfterTheDelayOnTheSdkThread) {
    auto result = Load("unit-a");
    // The two runs straddle the load delay: nothing may have arrived at 0.4 s, and the ad must be
    // there by 0.55 s.
    loop.RunFor(0.4f);
    EXPECT_FALSE(result->done);
    loop.RunFor(0.15f);
    ASSERT_TRUE(result->done);
    ASSERT_TRUE(result->ad);
    EXPECT_FALSE(result->error);
    EXPECT_EQ(result->ad->GetResponseInfo().adUnitId, "unit-a");
    EXPECT_EQ(result->ad->GetResponseInfo().adapter, LocalAdsSdk::kAdapter);
    EXPECT_TRUE(result->ad->CanShowAd());
    EXPECT_EQ(result->thread, loop.sdk.deliveryThreadId());
    EXPECT_NE(result->thread, std::this_thread::get_id());
    EXPECT_EQ(loop.sdk.loadRequests("unit-a"), 1);
}

TEST_P(LocalAdsSdkLoading, ScriptedErrorFailsOnlyItsAdUnitUntilCleared) {
    // The error is scripted before either request goes out, and both loads share one run. The ad
    // for "unit-b" therefore shows that the error is tied to its ad unit.
    loop.sdk.ScriptLoadError("unit-a", {3, "No fill."});
    auto failed = Load("unit-a");
    auto other = Load("unit-b");
    loop.RunFor(0.6f);
    ASSERT_TRUE(failed->done);
    EXPECT_FALSE(failed->ad);
    ASSERT_TRUE(failed->error);
    EXPECT_EQ(failed->error->ToString(), "Code: 3, Message: No fill.");
    EXPECT_EQ(failed->thread, loop.sdk.deliveryThreadId());
    ASSERT_TRUE(other->ad);

    loop.sdk.ClearLoadError("unit-a");
    auto retried = Load("unit-a");
    loop.RunFor(0.6f);
    EXPECT_TRUE(retried->ad);
    // The failed request counts as well as the retry, which makes two.
    EXPECT_EQ(loop.sdk.loadRequests("unit-a"), 2);
}

TEST_P(LocalAdsSdkLoading, EmptyAdUnitIdIsAnInvalidRequest) {
    auto result = Load("");
    loop.RunFor(0.6f);
    ASSERT_TRUE(result->error);
    EXPECT_EQ(result->error->code, LocalAdsSdk::kErrorInvalidRequest);
    EXPECT_FALSE(result->ad);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LocalAdsSdkLoading, ::testing::ValuesIn(kKinds),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LocalAdsSdkInitialisation, CompletesAfterItsDelayAndAnswersLaterCallersToo) {
    AdsTestLoop loop;
    std::vector<std::thread::id> answers;  // written on the SDK thread, read after each delivery wait
    auto record = [&answers](const InitializationStatus& status) {
        EXPECT_TRUE(status.ready);
        answers.push_back(std::this_thread::get_id());
    };
    loop.sdk.Initialize(record);
    // The first answer has to fall between 0.1 s and 0.25 s after the call.
    loop.RunFor(0.1f);
    EXPECT_TRUE(answers.empty());
    loop.RunFor(0.15f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(loop.sdk.isInitialized());

    // The SDK is ready by now, so one frame is enough for the answer. A total of two also shows
    // that the first call is not answered a second time.
    loop.sdk.Initialize(record);
    loop.Frame();
    ASSERT_EQ(answers.size(), 2u);
    for (auto id : answers) EXPECT_EQ(id, loop.sdk.deliveryThreadId());
}

}  // namespace
