#pragma once
// A full-window advertisement the player can close after a short wait.
#include "engine/ads/FullScreenAd.hpp"

namespace engine::ads {

class InterstitialAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;

    void Show() { Present(nullptr); }
};

}  // namespace engine::ads
