/*
 * Simulates an ad service on the frame loop. Initialization and loads become timed entries in
 * pending_, which OnFrame counts down and runs; their results then go to the game through
 * delivery_. Present turns a loaded ad into the single session_, which OnFrame ticks until a close
 * tap or Dismiss ends it. Banners live in slots that pair a weakly held view with its strip, and a
 * slot goes once either is gone. The object must be owned by a shared_ptr, because ads, banners
 * and button handlers reach it through weak_from_this.
 */
#include "engine/ads/LocalAdsSdk.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace engine::ads {

LocalAdsSdk::LocalAdsSdk(LocalAdsConfig config) : config_(std::move(config)) {}

// Only an SDK replaced while the game runs still has things on screen; at
// shutdown the application has removed them already.
LocalAdsSdk::~LocalAdsSdk() {
    // Resetting the session destroys its overlay through the session's own destructor; the strips
    // are destroyed one by one below.
    session_.reset();
    for (BannerSlot& slot : banners_)
        if (slot.strip) Destroy(slot.strip->gameObject());
}

void LocalAdsSdk::Initialize(InitializationCallback onComplete) {
    ++initializeCalls_;
    if (initialized_) {
        // A call after completion skips the delay but is still answered by way of the delivery
        // thread.
        delivery_.Post([onComplete] { onComplete({kAdapter, true}); });
        return;
    }
    // Only the first waiting caller schedules the completion, so the test must precede the
    // push_back below. Three early calls give one pending entry and three callbacks. Capturing
    // this is enough, as the entry is held by this SDK and run from its OnFrame.
    if (awaitingInitialization_.empty()) pending_.push_back({config_.initializationDelay, [this] { CompleteInitialization(); }});
    awaitingInitialization_.push_back(std::move(onComplete));
}

void LocalAdsSdk::CompleteInitialization() {
    initialized_ = true;
    // Each task holds its own copy of the callback, so the list can be cleared while tasks are
    // still queued.
    for (auto& onComplete : awaitingInitialization_) delivery_.Post([onComplete] { onComplete({kAdapter, true}); });
    awaitingInitialization_.clear();
}

void LocalAdsSdk::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                    LoadCallback<InterstitialAd> onLoaded) {
    LoadFullScreen<InterstitialAd>(adUnitId, std::move(onLoaded));
}

void LocalAdsSdk::LoadRewardedAd(const std::string& adUnitId, const AdRequest&, LoadCallback<RewardedAd> onLoaded) {
    LoadFullScreen<RewardedAd>(adUnitId, std::move(onLoaded));
}

template <class Ad>
void LocalAdsSdk::LoadFullScreen(const std::string& adUnitId, LoadCallback<Ad> onLoaded) {
    ++loadRequests_[adUnitId];
    // The error is looked up when the load is requested, so scripting or clearing one during the
    // delay affects later loads but not this one.
    std::optional<AdError> error = LoadErrorFor(adUnitId);
    pending_.push_back({config_.loadDelay, [this, adUnitId, error, onLoaded = std::move(onLoaded)] {
                            if (error) {
                                delivery_.Post([onLoaded, error] { onLoaded(nullptr, error); });
                                return;
                            }
                            // The ad gets a weak reference to the SDK and so does not keep a
                            // replaced one alive. A response number is used up only on this
                            // successful path.
                            auto ad = std::make_shared<Ad>(NextResponse(adUnitId), weak_from_this());
                            delivery_.Post([onLoaded, ad] { onLoaded(ad, std::nullopt); });
                        }});
}

std::optional<AdError> LocalAdsSdk::LoadErrorFor(const std::string& adUnitId) const {
    // Tested before the scripted errors, so an empty id fails with the invalid request code
    // whatever has been scripted for it.
    if (adUnitId.empty()) return AdError{kErrorInvalidRequest, "The ad unit id is empty."};
    auto it = loadErrors_.find(adUnitId);
    if (it == loadErrors_.end()) return std::nullopt;
    return it->second;
}

ResponseInfo LocalAdsSdk::NextResponse(const std::string& adUnitId) {
    // One counter serves all ad units: the first loaded ad gets "local-1" and the next "local-2",
    // even for another id.
    return {"local-" + std::to_string(++responses_), kAdapter, adUnitId};
}

std::shared_ptr<BannerView> LocalAdsSdk::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
    auto banner = std::make_shared<BannerView>(adUnitId, size, position, weak_from_this());
    banners_.push_back({banner, LocalBannerStrip::Create(adUnitId, size, position)});
    Ref<LocalBannerStrip> strip = banners_.back().strip;
    std::weak_ptr<BannerView> weak = banner;
    // Both captures are weak. A strong view held by its own strip's button would keep the view
    // from expiring, and PruneBanners would not notice that the game had dropped it.
    strip->strip->onClick.AddListener([sdk = weak_from_this(), weak] {
        auto self = sdk.lock();
        auto view = weak.lock();
        if (self && view) self->delivery_.Post([view] { view->OnAdClicked.Raise(); });
    });
    return banner;
}

void LocalAdsSdk::OnFrame(float unscaledDeltaTime) {
    RunDuePending(unscaledDeltaTime);
    if (session_) session_->Tick(unscaledDeltaTime);
    // Dropping the last reference to a view makes no call into this class, so expired views are
    // looked for every frame.
    PruneBanners();
}

// A completion may ask for more work, which waits for a later frame.
void LocalAdsSdk::RunDuePending(float unscaledDeltaTime) {
    // Due entries are moved out before they run, because a completion may append to pending_ and
    // invalidate iterators into it.
    std::vector<Pending> due;
    for (Pending& p : pending_) p.remaining -= unscaledDeltaTime;
    // The stable partition keeps request order among entries that fall due together. A delay of
    // 0.5 s with 0.2 s frames leaves 0.3, 0.1 and then -0.1, so it runs on the third frame; even a
    // zero delay waits for the next call.
    auto notDue = std::stable_partition(pending_.begin(), pending_.end(), [](const Pending& p) { return p.remaining > 0; });
    std::move(notDue, pending_.end(), std::back_inserter(due));
    pending_.erase(notDue, pending_.end());
    for (Pending& p : due) p.complete();
}

void LocalAdsSdk::Present(const std::shared_ptr<FullScreenAd>& ad, RewardCallback onReward) {
    // A refused ad gets the failure event and is not marked as shown here, so one turned away
    // because another is up can be presented later.
    if (auto refusal = ShowRefusal(*ad)) {
        delivery_.Post([ad, error = *refusal] { ad->OnAdFullScreenContentFailed.Raise(error); });
        return;
    }
    ad->MarkShown();
    session_ = std::make_unique<LocalAdSession>(ad, std::move(onReward), config_, delivery_);
    session_->Open({Guarded(&LocalAdsSdk::TapCreative), Guarded(&LocalAdsSdk::TapClose)});
}

std::optional<AdError> LocalAdsSdk::ShowRefusal(const FullScreenAd& ad) const {
    // The order decides which error is reported: an ad both shown and destroyed gets the destroyed
    // code, and the ad's own state comes before the check for another showing.
    if (ad.isDestroyed()) return AdError{kErrorAdDestroyed, "The ad has been destroyed."};
    if (ad.isShown()) return AdError{kErrorAdReused, "The ad has already been shown."};
    if (session_) return AdError{kErrorAnotherAdShowing, "Another full screen ad is already showing."};
    return std::nullopt;
}

// The overlay's buttons may outlive this SDK when it is replaced mid-run.
std::function<void()> LocalAdsSdk::Guarded(void (LocalAdsSdk::*action)()) {
    return [weak = weak_from_this(), action] {
        // The locked pointer also keeps the SDK alive until the action returns.
        if (auto self = weak.lock()) ((*self).*action)();
    };
}

void LocalAdsSdk::Dismiss(const FullScreenAd& ad) {
    // Compared by identity, so dismissing an ad that is not on screen leaves the current showing
    // alone. Ending the session this way removes the overlay without raising the closed event,
    // which only Close posts.
    if (session_ && session_->ad().get() == &ad) session_.reset();
}

void LocalAdsSdk::LoadBanner(const std::shared_ptr<BannerView>& banner, const AdRequest&) {
    ++loadRequests_[banner->adUnitId()];
    std::optional<AdError> error = LoadErrorFor(banner->adUnitId());
    std::weak_ptr<BannerView> weak = banner;
    pending_.push_back({config_.loadDelay, [this, weak, error] {
                            // The wait does not keep the view alive, and a view dropped or
                            // destroyed meanwhile gets neither a strip nor an event.
                            auto view = weak.lock();
                            if (!view || view->isDestroyed()) return;
                            if (error) {
                                delivery_.Post([view, error] { view->OnBannerAdLoadFailed.Raise(*error); });
                                return;
                            }
                            ShowBanner(view);
                        }});
}

void LocalAdsSdk::ShowBanner(const std::shared_ptr<BannerView>& banner) {
    BannerSlot* slot = SlotOf(*banner);
    if (!slot || !slot->strip) return;
    slot->strip->Reveal();
    AdValue value = config_.impressionValue;
    // One task raises all three, so handlers see the load before the impression and its value.
    delivery_.Post([banner, value] {
        banner->OnBannerAdLoaded.Raise();
        banner->OnAdImpressionRecorded.Raise();
        banner->OnAdPaid.Raise(value);
    });
}

void LocalAdsSdk::RemoveBanner(const BannerView& banner) {
    BannerSlot* slot = SlotOf(banner);
    if (!slot) return;
    if (slot->strip) Destroy(slot->strip->gameObject());
    // With the strip cleared, PruneBanners erases the slot without destroying the object twice.
    // The slot pointer must not be used after that call.
    slot->strip = nullptr;
    PruneBanners();
}

// Matches by address; an expired view locks to null and matches nothing. The result points into
// banners_ and is valid only until that vector changes.
LocalAdsSdk::BannerSlot* LocalAdsSdk::SlotOf(const BannerView& banner) {
    for (BannerSlot& slot : banners_)
        if (slot.view.lock().get() == &banner) return &slot;
    return nullptr;
}

// A view dropped without Destroy takes its strip with it.
void LocalAdsSdk::PruneBanners() {
    std::erase_if(banners_, [](BannerSlot& slot) {
        // A slot stays only while both its view and its strip exist.
        if (!slot.view.expired() && slot.strip) return false;
        if (slot.strip) Destroy(slot.strip->gameObject());
        return true;
    });
}

void LocalAdsSdk::ScriptLoadError(const std::string& adUnitId, AdError error) {
    loadErrors_[adUnitId] = std::move(error);
}

void LocalAdsSdk::ClearLoadError(const std::string& adUnitId) { loadErrors_.erase(adUnitId); }

int LocalAdsSdk::loadRequests(const std::string& adUnitId) const {
    auto it = loadRequests_.find(adUnitId);
    return it == loadRequests_.end() ? 0 : it->second;
}

std::shared_ptr<FullScreenAd> LocalAdsSdk::showingAd() const { return session_ ? session_->ad() : nullptr; }

Ref<LocalAdOverlay> LocalAdsSdk::overlay() const { return session_ ? session_->overlay() : nullptr; }

void LocalAdsSdk::TapCreative() {
    if (session_) session_->Click();
}

void LocalAdsSdk::TapClose() {
    // A refused close keeps the session. An accepted one must clear it, since ShowRefusal turns
    // away new ads while session_ is set.
    if (session_ && session_->Close()) session_.reset();
}

Ref<LocalBannerStrip> LocalAdsSdk::StripOf(const BannerView& banner) const {
    for (const BannerSlot& slot : banners_)
        if (slot.view.lock().get() == &banner) return slot.strip;
    return nullptr;
}

}  // namespace engine::ads
