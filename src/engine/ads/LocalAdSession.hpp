#pragma once
// One full-window advertisement on screen in the local SDK: its overlay, its
// countdown and what it reports. An interstitial may be closed once its
// close delay has passed; a rewarded advertisement may be closed at any time
// and earns its reward, once, when its countdown runs out.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdEventThread.hpp"
#include "engine/ads/FullScreenAd.hpp"
#include "engine/ads/LocalAdOverlay.hpp"
#include "engine/ads/LocalAdsConfig.hpp"

namespace engine::ads {

class LocalAdSession {
public:
    struct Controls {
        std::function<void()> onCreativeTapped;
        std::function<void()> onCloseTapped;
    };

    LocalAdSession(std::shared_ptr<FullScreenAd> ad, RewardCallback onReward, const LocalAdsConfig& config,
                  AdEventThread& delivery);
    ~LocalAdSession();
    LocalAdSession(const LocalAdSession&) = delete;
    LocalAdSession& operator=(const LocalAdSession&) = delete;

    const std::shared_ptr<FullScreenAd>& ad() const { return ad_; }
    Ref<LocalAdOverlay> overlay() const { return overlay_; }
    bool closeAvailable() const;

    // Puts the overlay up and reports the opening, the impression and its value.
    void Open(const Controls& controls);
    void Tick(float unscaledDeltaTime);
    // A tap on the creative; only the first one of a showing counts.
    void Click();
    // False while the close control is not yet available.
    bool Close();

private:
    float duration() const;
    std::string CountdownText() const;
    void Refresh();
    void Deliver(std::function<void(FullScreenAd&)> raise);

    std::shared_ptr<FullScreenAd> ad_;
    RewardCallback onReward_;
    const LocalAdsConfig& config_;
    AdEventThread& delivery_;
    Ref<LocalAdOverlay> overlay_;
    bool rewarded_;
    float elapsed_ = 0;
    bool rewardGranted_ = false;
    bool clicked_ = false;
};

}  // namespace engine::ads
