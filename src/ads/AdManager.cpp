/*
 * Keeps one interstitial and one rewarded ad in memory and runs each through the same cycle: load,
 * store, show, and load again once it closes or fails to open. Start initialises the SDK, and its
 * completion callback schedules the first two loads. A load empties its slot first and fills it
 * only when the SDK answers with an ad, so the show methods check the slot each time. SDK
 * callbacks go through OnLoop, which is why the slots are used without a lock. The banner is
 * separate: it is created on demand and has no handlers here.
 */
#include "ads/AdManager.hpp"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/ads/MobileAds.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Time.hpp"
#include "framework/DebugLog.hpp"

using engine::ads::AdError;
using engine::ads::AdValue;
using engine::ads::FullScreenAd;
using engine::ads::InterstitialAd;
using engine::ads::RewardedAd;

// The developer log lines of one advertisement kind.
struct AdLogTexts {
    std::string_view loading;
    std::string_view loadFailed;
    std::string_view loaded;
    // Needs both {0} for the amount and {1} for the currency, since Substitute replaces each
    // without checking that it was found.
    std::string_view paid;
    std::string_view impression;
    std::string_view clicked;
    std::string_view opened;
    std::string_view closed;
    std::string_view openFailed;
    // Logged by the reload handler, in addition to the closed line of the event handler.
    std::string_view reloadClosed;
};

namespace {

// The texts are matched to the fields by position, so a new field needs its text at the same place
// in both tables. The handlers keep pointers to these tables, which therefore have to last for the
// whole run.
constexpr AdLogTexts kInterstitial{
    "Loading the interstitial ad.",
    "interstitial ad failed to load an ad with error : ",
    "Interstitial ad loaded with response : ",
    "Interstitial ad paid {0} {1}.",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
    "Interstitial Ad full screen content closed.",
};

constexpr AdLogTexts kRewarded{
    "Loading the rewarded ad.",
    "Rewarded ad failed to load an ad with error : ",
    "Rewarded ad loaded with response : ",
    "Rewarded ad paid {0} {1}.",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
    "Rewarded Ad full screen content closed.",
};

constexpr std::string_view kRewardedTheUser = "Rewarded ad rewarded the user. Type: {0}, amount: {1}.";

// The pattern must hold both marks: std::string::replace throws when find returns npos. The search
// for {1} starts after first is already in place, so first must not contain that mark itself.
std::string Substitute(std::string_view pattern, std::string_view first, std::string_view second) {
    std::string out(pattern);
    out.replace(out.find("{0}"), 3, first);
    out.replace(out.find("{1}"), 3, second);
    return out;
}

// Whole amounts print without a fraction, others as short as they round-trip.
std::string AmountText(double amount) {
    // With chars_format::fixed and no precision, 10.0 gives "10" and 0.5 gives "0.5", never an
    // exponent.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

engine::ads::AdsSdk& Sdk() { return engine::ads::MobileAds::Sdk(); }

}  // namespace

// The application outlives the SDK's thread: the SDK belongs to it
// (MobileAds) and stops its thread before the application goes away.
template <class... Args, class Handler>
std::function<void(Args...)> AdManager::OnLoop(Handler handler) {
    // The loop is taken here, while the handler is being wrapped, because the returned function
    // may run on the SDK's thread.
    engine::Loop loop = engine::Loop::Current();
    engine::Ref<AdManager> self(this);
    return [loop, self, handler = std::move(handler)](Args... args) {
        // The arguments are copied into the posted task, as the SDK's call has returned by the
        // time it runs. The manager is looked up only then, and a task that finds it gone does
        // nothing.
        loop.Post([self, handler, args...] {
            if (AdManager* manager = self.get()) handler(*manager, args...);
        });
    };
}

void AdManager::Start() {
    // Loading waits for the SDK to report that it is initialised; the frame rate below is set
    // without waiting for that.
    Sdk().Initialize(OnLoop<engine::ads::InitializationStatus>(
        [](AdManager& manager, const engine::ads::InitializationStatus&) { manager.LoadAds(); }));
    engine::Time::SetTargetFrameRate(1000);
}

void AdManager::LoadAds() {
    Invoke([this] { LoadInterstitialAd(); }, 1);
    Invoke([this] { LoadRewardedAd(); }, 1);
}

void AdManager::LoadInterstitialAd() {
    // The old ad is released before the request goes out, so ShowInterstitialAd does nothing until
    // the new one arrives. After a close this runs from a posted task, not inside the ad's own
    // event.
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    DebugLog::Log(kInterstitial.loading);
    engine::ads::AdRequest request;
    Sdk().LoadInterstitialAd(
        interstitial_ID, request,
        OnLoop<std::shared_ptr<InterstitialAd>, std::optional<AdError>>(
            [](AdManager& manager, const std::shared_ptr<InterstitialAd>& ad, const std::optional<AdError>& error) {
                // A failed load returns before the slot is touched. The handlers go on each new
                // ad, since they belong to the ad object and not to the slot.
                if (!manager.Loaded(ad.get(), error, kInterstitial)) return;
                manager.interstitial = ad;
                manager.RegisterEventHandlers(*ad, kInterstitial);
                manager.RegisterReloadHandler(*ad, kInterstitial, &AdManager::LoadInterstitialAd);
            }));
}

void AdManager::LoadRewardedAd() {
    if (rewarded) {
        rewarded->Destroy();
        rewarded.reset();
    }
    DebugLog::Log(kRewarded.loading);
    engine::ads::AdRequest request;
    Sdk().LoadRewardedAd(
        rewarded_ID, request,
        OnLoop<std::shared_ptr<RewardedAd>, std::optional<AdError>>(
            [](AdManager& manager, const std::shared_ptr<RewardedAd>& ad, const std::optional<AdError>& error) {
                if (!manager.Loaded(ad.get(), error, kRewarded)) return;
                manager.rewarded = ad;
                manager.RegisterEventHandlers(*ad, kRewarded);
                manager.RegisterReloadHandler(*ad, kRewarded, &AdManager::LoadRewardedAd);
            }));
}

// A failed load is not retried: the kind stays empty until something loads again.
bool AdManager::Loaded(const FullScreenAd* ad, const std::optional<AdError>& error, const AdLogTexts& texts) {
    // A missing ad counts as a failure even without an error; the log line then ends after its
    // prefix.
    if (!ad || error) {
        DebugLog::LogError(std::string(texts.loadFailed) + (error ? error->ToString() : std::string()));
        return false;
    }
    DebugLog::Log(std::string(texts.loaded) + ad->GetResponseInfo().ToString());
    return true;
}

void AdManager::RegisterEventHandlers(FullScreenAd& ad, const AdLogTexts& texts) {
    // The handlers outlive this call, so they capture a pointer to the static table and not the
    // reference parameter.
    const AdLogTexts* t = &texts;
    ad.OnAdPaid.Add(OnLoop<AdValue>([t](AdManager&, const AdValue& value) {
        // The amount is logged in micros, unconverted: 1250000 with currency USD reads "paid
        // 1250000 USD".
        DebugLog::Log(Substitute(t->paid, std::to_string(value.valueMicros), value.currencyCode));
    }));
    ad.OnAdImpressionRecorded.Add(OnLoop<>([t](AdManager&) { DebugLog::Log(t->impression); }));
    ad.OnAdClicked.Add(OnLoop<>([t](AdManager&) { DebugLog::Log(t->clicked); }));
    ad.OnAdFullScreenContentOpened.Add(OnLoop<>([t](AdManager&) { DebugLog::Log(t->opened); }));
    ad.OnAdFullScreenContentClosed.Add(OnLoop<>([t](AdManager&) { DebugLog::Log(t->closed); }));
    ad.OnAdFullScreenContentFailed.Add(OnLoop<AdError>([t](AdManager&, const AdError& error) {
        DebugLog::LogError(std::string(t->openFailed) + error.ToString());
    }));
}

// The member pointer lets both kinds share this code. Only closing or failing to open leads to a
// reload, so a load that fails cannot set off an endless chain of requests.
void AdManager::RegisterReloadHandler(FullScreenAd& ad, const AdLogTexts& texts, void (AdManager::*reload)()) {
    const AdLogTexts* t = &texts;
    ad.OnAdFullScreenContentClosed.Add(OnLoop<>([t, reload](AdManager& manager) {
        DebugLog::Log(t->reloadClosed);
        (manager.*reload)();
    }));
    ad.OnAdFullScreenContentFailed.Add(OnLoop<AdError>([t, reload](AdManager& manager, const AdError& error) {
        DebugLog::LogError(std::string(t->openFailed) + error.ToString());
        (manager.*reload)();
    }));
}

void AdManager::ShowInterstitialAd() {
    // The slot keeps the ad while it is on screen; the reload after closing replaces it.
    if (interstitial && interstitial->CanShowAd()) interstitial->Show();
}

void AdManager::ShowRewardedAd(std::function<void()> reward) {
    if (!rewarded || !rewarded->CanShowAd()) return;
    // The reward function is copied into the callback, because the reward comes after this method
    // has returned. It may be empty, in which case the reward is only logged.
    rewarded->Show(OnLoop<engine::ads::Reward>([reward](AdManager&, const engine::ads::Reward& earned) {
        if (reward) reward();
        DebugLog::Log(Substitute(kRewardedTheUser, earned.type, AmountText(earned.amount)));
    }));
}

void AdManager::CreateBannerView(engine::ads::AdPosition position) {
    DebugLog::Log("Creating banner view");
    // Only one banner exists at a time, so the old one goes before its pointer is overwritten.
    if (banner) DestroyBannerView();
    banner = Sdk().CreateBannerView(banner_ID, engine::ads::AdSize::Banner(), position);
}

void AdManager::Loadbanner(engine::ads::AdPosition position) {
    // The position counts only when a banner has to be created; an existing one stays where it is
    // and just loads a new ad.
    if (!banner) CreateBannerView(position);
    engine::ads::AdRequest request;
    DebugLog::Log("Loading banner ad.");
    banner->LoadAd(request);
}

void AdManager::DestroyBannerView() {
    if (!banner) return;
    DebugLog::Log("Destroying banner view.");
    banner->Destroy();
    // Clearing the pointer makes a second call harmless and lets Loadbanner create a new view.
    banner.reset();
}
