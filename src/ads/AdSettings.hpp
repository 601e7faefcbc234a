#pragma once
// The deployment values of the ads manager: its three ad unit ids. They come
// from the settings file (AdSettingsLoader); the defaults are the local test
// SDK's development ids.
#include <string>

#include "engine/ads/LocalAdsSdk.hpp"

struct AdSettings {
    std::string interstitial_ID = engine::ads::LocalAdsSdk::kTestInterstitialId;
    std::string rewarded_ID = engine::ads::LocalAdsSdk::kTestRewardedId;
    std::string banner_ID = engine::ads::LocalAdsSdk::kTestBannerId;
};
