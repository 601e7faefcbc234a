/*
 * Passes loading and removal on to the SDK backend, which is held weakly: once the SDK is gone,
 * both calls reach nobody.
 */
#include "engine/ads/BannerView.hpp"

namespace engine::ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position, std::weak_ptr<AdBackend> backend)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position), backend_(std::move(backend)) {}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    // shared_from_this requires that a shared_ptr already owns the banner.
    if (auto backend = backend_.lock()) backend->LoadBanner(shared_from_this(), request);
}

void BannerView::Destroy() {
    if (destroyed_) return;
    // Permanent: later loads are ignored and a second Destroy does not remove the banner again.
    destroyed_ = true;
    if (auto backend = backend_.lock()) backend->RemoveBanner(*this);
}

}  // namespace engine::ads
