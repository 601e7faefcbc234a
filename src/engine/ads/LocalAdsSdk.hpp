#pragma once
// The local test SDK: serves test advertisements for any ad unit id after a
// short delay and shows them in the real window (LocalAdOverlay,
// LocalBannerStrip). Like a phone SDK it delivers every callback and event on
// a thread of its own (AdEventThread); what it puts on screen and its
// countdowns run on the frame loop (OnFrame).
//
// Scripted load errors make one ad unit fail every load until cleared; the
// inspection and player controls below let tests drive it without a pointer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdBackend.hpp"
#include "engine/ads/AdEventThread.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/ads/LocalAdSession.hpp"
#include "engine/ads/LocalAdsConfig.hpp"
#include "engine/ads/LocalBannerStrip.hpp"

namespace engine::ads {

class LocalAdsSdk final : public AdsSdk, public AdBackend, public std::enable_shared_from_this<LocalAdsSdk> {
public:
    // Ad unit ids for development builds; the SDK serves any non-empty id.
    static constexpr const char* kTestInterstitialId = "local-test/interstitial";
    static constexpr const char* kTestRewardedId = "local-test/rewarded";
    static constexpr const char* kTestBannerId = "local-test/banner";
    static constexpr const char* kAdapter = "LocalTestAdapter";

    static constexpr int kErrorInvalidRequest = 1;     // load: no ad unit id
    static constexpr int kErrorAdReused = 2;           // show: shown before
    static constexpr int kErrorAnotherAdShowing = 3;   // show: a full-window ad is up
    static constexpr int kErrorAdDestroyed = 4;        // show: destroyed

    explicit LocalAdsSdk(LocalAdsConfig config = {});
    ~LocalAdsSdk() override;

    void Initialize(InitializationCallback onComplete) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            LoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        LoadCallback<RewardedAd> onLoaded) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void OnFrame(float unscaledDeltaTime) override;

    void Present(const std::shared_ptr<FullScreenAd>& ad, RewardCallback onReward) override;
    void Dismiss(const FullScreenAd& ad) override;
    void LoadBanner(const std::shared_ptr<BannerView>& banner, const AdRequest& request) override;
    void RemoveBanner(const BannerView& banner) override;

    const LocalAdsConfig& config() const { return config_; }
    void ScriptLoadError(const std::string& adUnitId, AdError error);
    void ClearLoadError(const std::string& adUnitId);

    bool isInitialized() const { return initialized_; }
    int initializeCalls() const { return initializeCalls_; }
    // Loads asked for this ad unit so far (full-window and banner alike).
    int loadRequests(const std::string& adUnitId) const;

    // The full-window advertisement on screen, and what a player can do to it.
    std::shared_ptr<FullScreenAd> showingAd() const;
    Ref<LocalAdOverlay> overlay() const;
    void TapCreative();
    void TapClose();
    // The strip of a banner view; null once the view is destroyed.
    Ref<LocalBannerStrip> StripOf(const BannerView& banner) const;

    // Blocks until every callback and event reported so far has been delivered.
    void WaitForDeliveries() { delivery_.WaitIdle(); }
    std::thread::id deliveryThreadId() const { return delivery_.id(); }

private:
    struct Pending {
        float remaining;
        std::function<void()> complete;
    };
    struct BannerSlot {
        std::weak_ptr<BannerView> view;
        Ref<LocalBannerStrip> strip;
    };

    template <class Ad>
    void LoadFullScreen(const std::string& adUnitId, LoadCallback<Ad> onLoaded);
    std::optional<AdError> LoadErrorFor(const std::string& adUnitId) const;
    ResponseInfo NextResponse(const std::string& adUnitId);
    std::optional<AdError> ShowRefusal(const FullScreenAd& ad) const;
    void CompleteInitialization();
    void RunDuePending(float unscaledDeltaTime);
    void ShowBanner(const std::shared_ptr<BannerView>& banner);
    BannerSlot* SlotOf(const BannerView& banner);
    void PruneBanners();
    std::function<void()> Guarded(void (LocalAdsSdk::*action)());

    LocalAdsConfig config_;
    std::map<std::string, AdError, std::less<>> loadErrors_;
    std::map<std::string, int, std::less<>> loadRequests_;
    std::vector<Pending> pending_;
    std::vector<InitializationCallback> awaitingInitialization_;
    std::unique_ptr<LocalAdSession> session_;
    std::vector<BannerSlot> banners_;
    int initializeCalls_ = 0;
    int responses_ = 0;
    bool initialized_ = false;
    // Last: the thread stops before anything its tasks could reach goes away.
    AdEventThread delivery_;
};

}  // namespace engine::ads
