#pragma once
// The game's side of the ads SDK: one manager for the whole run keeps an
// interstitial and a rewarded advertisement loaded, reloads each after it has
// been shown or has failed to show, and manages the banner.
//
// The SDK reports on a thread of its own; every callback the manager hands it
// is marshalled onto the frame loop (Application::Post) before it touches the
// manager, the log or the game's reward callback, so all of the manager's
// work happens on the loop thread, at the start of a frame.
#include <functional>
#include <memory>
#include <optional>

#include "ads/AdSettings.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/core/AppSingleton.hpp"

struct AdLogTexts;

class AdManager : public engine::AppSingleton<AdManager>, public AdSettings {
public:
    std::shared_ptr<engine::ads::InterstitialAd> interstitial;
    std::shared_ptr<engine::ads::RewardedAd> rewarded;
    std::shared_ptr<engine::ads::BannerView> banner;

    void Start() override;

    // Puts the loaded interstitial on screen, if there is one, and returns at
    // once: the overlay survives the scene change that usually follows.
    void ShowInterstitialAd();
    // Shows the loaded rewarded advertisement; reward runs when the SDK
    // reports the reward. Without a loaded advertisement nothing happens.
    void ShowRewardedAd(std::function<void()> reward = nullptr);

    void CreateBannerView(engine::ads::AdPosition position);
    void Loadbanner(engine::ads::AdPosition position);
    void DestroyBannerView();

private:
    void LoadAds();
    void LoadInterstitialAd();
    void LoadRewardedAd();
    // Logs the outcome of a load; true when an advertisement arrived.
    bool Loaded(const engine::ads::FullScreenAd* ad, const std::optional<engine::ads::AdError>& error,
                const AdLogTexts& texts);
    void RegisterEventHandlers(engine::ads::FullScreenAd& ad, const AdLogTexts& texts);
    void RegisterReloadHandler(engine::ads::FullScreenAd& ad, const AdLogTexts& texts, void (AdManager::*reload)());

    // Wraps a handler so that the SDK's thread only posts it to the loop,
    // where it runs while this manager is still alive.
    template <class... Args, class Handler>
    std::function<void(Args...)> OnLoop(Handler handler);
};
