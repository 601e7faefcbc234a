#pragma once
// How the local test SDK behaves. Times are unscaled seconds: advertisements
// keep running while the game is paused.
#include "engine/ads/AdTypes.hpp"

namespace engine::ads {

struct LocalAdsConfig {
    float initializationDelay = 0.2f;
    float loadDelay = 0.5f;
    // How long an interstitial stays before its close control appears.
    float interstitialCloseDelay = 3;
    // How long a rewarded advertisement must be watched to earn its reward.
    float rewardedDuration = 5;
    Reward reward{"Reward", 10};
    // What every impression (full-window or banner) reports as paid.
    AdValue impressionValue{1500, "USD"};
};

}  // namespace engine::ads
