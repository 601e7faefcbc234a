#pragma once
// The ads SDK as the game sees it. Calls come from the loop thread. Every
// callback and event is delivered on a thread of the SDK's own choosing,
// never inside the caller's stack: handlers that touch the game marshal to
// the frame loop (Application::Post).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdTypes.hpp"
#include "engine/ads/BannerView.hpp"
#include "engine/ads/InterstitialAd.hpp"
#include "engine/ads/RewardedAd.hpp"

namespace engine::ads {

class AdsSdk {
public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;
    // Either an advertisement or an error.
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

    virtual ~AdsSdk() = default;

    virtual void Initialize(InitializationCallback onComplete) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                LoadCallback<RewardedAd> onLoaded) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;

    // Once per frame, before Update, for SDKs that draw into the window.
    virtual void OnFrame(float /*unscaledDeltaTime*/) {}
};

}  // namespace engine::ads
