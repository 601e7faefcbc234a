#pragma once
// A full-window advertisement that grants a reward once it has been watched
// to the end; closing it earlier forfeits the reward. The reward callback
// runs on the SDK's delivery thread, at most once.
#include "engine/ads/FullScreenAd.hpp"

namespace engine::ads {

class RewardedAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;

    void Show(RewardCallback onUserEarnedReward) { Present(std::move(onUserEarnedReward)); }
};

}  // namespace engine::ads
