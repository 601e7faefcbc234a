#pragma once
// A banner slot at the top or bottom of the window. Each LoadAd fetches a
// banner into it; the slot shows once a banner has loaded. LoadAd and
// Destroy belong to the loop thread; the events arrive on the SDK's delivery
// thread.
#include <memory>
#include <string>

#include "engine/ads/AdBackend.hpp"
#include "engine/ads/AdTypes.hpp"
#include "engine/ads/SdkEvent.hpp"

namespace engine::ads {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position, std::weak_ptr<AdBackend> backend);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<AdError> OnBannerAdLoadFailed;
    SdkEvent<AdValue> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isDestroyed() const { return destroyed_; }

    void LoadAd(const AdRequest& request);
    void Destroy();

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::weak_ptr<AdBackend> backend_;
    bool destroyed_ = false;
};

}  // namespace engine::ads
