#pragma once
// A loaded full-window advertisement (interstitial or rewarded). It can be
// shown once. Show, CanShowAd and Destroy belong to the loop thread; the
// events arrive on the SDK's delivery thread, in the order they happened.
#include <memory>

#include "engine/ads/AdBackend.hpp"
#include "engine/ads/AdTypes.hpp"
#include "engine/ads/SdkEvent.hpp"

namespace engine::ads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(ResponseInfo info, std::weak_ptr<AdBackend> backend);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    SdkEvent<AdValue> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdError> OnAdFullScreenContentFailed;

    const ResponseInfo& GetResponseInfo() const { return info_; }
    // Not shown yet, not destroyed, and the SDK that made it still runs.
    bool CanShowAd() const;
    bool isShown() const { return shown_; }
    bool isDestroyed() const { return destroyed_; }
    void Destroy();

    // The SDK's side: the advertisement went on screen.
    void MarkShown() { shown_ = true; }

protected:
    void Present(RewardCallback onReward);

private:
    ResponseInfo info_;
    std::weak_ptr<AdBackend> backend_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine::ads
