/*
 * Runs one showing of a full-window ad. Open builds the overlay and queues the first reports, Tick
 * advances the elapsed time that the countdown, the reward and an interstitial's close rule read,
 * and Close takes the overlay down. Open has to come first, since the overlay is null until then.
 * Events and the reward are posted to the delivery thread, while the overlay is changed directly
 * by the caller.
 */
#include "engine/ads/LocalAdSession.hpp"

#include <cmath>

#include "engine/ads/RewardedAd.hpp"
#include "engine/core/GameObject.hpp"

namespace engine::ads {

// rewarded_ tests ad_ rather than the parameter, which has been moved from by then; this relies on
// ad_ being declared before rewarded_.
LocalAdSession::LocalAdSession(std::shared_ptr<FullScreenAd> ad, RewardCallback onReward, const LocalAdsConfig& config,
                             AdEventThread& delivery)
    : ad_(std::move(ad)),
      onReward_(std::move(onReward)),
      config_(config),
      delivery_(delivery),
      rewarded_(dynamic_cast<RewardedAd*>(ad_.get()) != nullptr) {}

// The overlay goes with the session, whichever way it ends.
LocalAdSession::~LocalAdSession() {
    if (overlay_) Destroy(overlay_->gameObject());
}

bool LocalAdSession::closeAvailable() const { return rewarded_ || elapsed_ >= config_.interstitialCloseDelay; }

void LocalAdSession::Open(const Controls& controls) {
    LocalAdOverlay& overlay =
        LocalAdOverlay::Create(rewarded_ ? "Test rewarded ad" : "Test interstitial ad", ad_->GetResponseInfo().adUnitId);
    overlay.creative->onClick.AddListener(controls.onCreativeTapped);
    overlay.closeButton->onClick.AddListener(controls.onCloseTapped);
    overlay_ = overlay;
    Refresh();
    // Copied so that the queued task does not read the configuration through a session that may
    // have ended.
    AdValue value = config_.impressionValue;
    Deliver([](FullScreenAd& ad) { ad.OnAdFullScreenContentOpened.Raise(); });
    Deliver([](FullScreenAd& ad) { ad.OnAdImpressionRecorded.Raise(); });
    Deliver([value](FullScreenAd& ad) { ad.OnAdPaid.Raise(value); });
}

void LocalAdSession::Tick(float unscaledDeltaTime) {
    elapsed_ += unscaledDeltaTime;
    if (rewarded_ && !rewardGranted_ && elapsed_ >= duration()) {
        // Set before posting, so that later ticks past the duration do not grant again.
        rewardGranted_ = true;
        if (onReward_) delivery_.Post([onReward = onReward_, reward = config_.reward] { onReward(reward); });
    }
    Refresh();
}

void LocalAdSession::Click() {
    if (clicked_) return;
    clicked_ = true;
    Deliver([](FullScreenAd& ad) { ad.OnAdClicked.Raise(); });
}

bool LocalAdSession::Close() {
    if (!closeAvailable()) return false;
    if (overlay_) Destroy(overlay_->gameObject());
    // Cleared so that the destructor does not destroy the same overlay again.
    overlay_ = nullptr;
    Deliver([](FullScreenAd& ad) { ad.OnAdFullScreenContentClosed.Raise(); });
    return true;
}

float LocalAdSession::duration() const { return rewarded_ ? config_.rewardedDuration : config_.interstitialCloseDelay; }

std::string LocalAdSession::CountdownText() const {
    // Rounding up keeps the text in step with the clock: with 2.6 s left it shows 3, and it
    // reaches 0 only when the full duration has passed.
    int left = static_cast<int>(std::ceil(duration() - elapsed_));
    if (rewarded_) return left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
    return left > 0 ? "Ad - close in " + std::to_string(left) + " s" : "Ad";
}

void LocalAdSession::Refresh() {
    if (!overlay_) return;
    overlay_->SetCountdown(CountdownText());
    overlay_->SetCloseAvailable(closeAvailable());
}

void LocalAdSession::Deliver(std::function<void(FullScreenAd&)> raise) {
    // The task shares ownership of the ad, which therefore outlives the session until its handlers
    // have run.
    delivery_.Post([ad = ad_, raise = std::move(raise)] { raise(*ad); });
}

}  // namespace engine::ads
