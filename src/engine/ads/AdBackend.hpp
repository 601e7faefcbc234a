#pragma once
// What an advertisement object asks of the SDK that made it. Every call comes
// from the loop thread; whatever the SDK reports back it raises as events of
// the advertisement.
#include <functional>
#include <memory>

#include "engine/ads/AdTypes.hpp"

namespace engine::ads {

class BannerView;
class FullScreenAd;

using RewardCallback = std::function<void(const Reward&)>;

class AdBackend {
public:
    virtual ~AdBackend() = default;

    // Puts the advertisement on screen or raises its failed-to-open event.
    virtual void Present(const std::shared_ptr<FullScreenAd>& ad, RewardCallback onReward) = 0;
    // The advertisement was destroyed: take it off screen without events.
    virtual void Dismiss(const FullScreenAd& ad) = 0;
    virtual void LoadBanner(const std::shared_ptr<BannerView>& banner, const AdRequest& request) = 0;
    virtual void RemoveBanner(const BannerView& banner) = 0;
};

}  // namespace engine::ads
