#include "engine/ads/FullScreenAd.hpp"

namespace engine::ads {

FullScreenAd::FullScreenAd(ResponseInfo info, std::weak_ptr<AdBackend> backend)
    : info_(std::move(info)), backend_(std::move(backend)) {}

bool FullScreenAd::CanShowAd() const { return !shown_ && !destroyed_ && !backend_.expired(); }

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto backend = backend_.lock()) backend->Dismiss(*this);
}

// An advertisement whose SDK has shut down has nobody left to report to, so
// showing it does nothing.
void FullScreenAd::Present(RewardCallback onReward) {
    if (auto backend = backend_.lock()) backend->Present(shared_from_this(), std::move(onReward));
}

}  // namespace engine::ads
