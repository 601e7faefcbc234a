/*
 * Turns advertisement callbacks into short strings that a test can compare as one list. Watch
 * subscribes to an advertisement's events, and each handler passes its text to Record, which
 * stores it with the id of the calling thread. One mutex guards both lists.
 */
#pragma once
// Records what an advertisement reports, from whichever thread reports it.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/BannerView.hpp"
#include "engine/ads/FullScreenAd.hpp"

class EventRecorder {
public:
    void Record(std::string event) {
        // Both lists grow under one lock, so entries with the same index belong to the same
        // report.
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        // The caller gets a copy made under the lock, so later reports cannot change it while it
        // is being read.
        return events_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    int Count(const std::string& event) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& e : events_) n += e == event;
        return n;
    }

    void Watch(engine::ads::FullScreenAd& ad) {
        // The handlers keep a pointer to this recorder, so it must outlive the last report of what
        // it watches.
        ad.OnAdPaid.Add([this](const engine::ads::AdValue& v) {
            Record("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        });
        ad.OnAdImpressionRecorded.Add([this] { Record("impression"); });
        ad.OnAdClicked.Add([this] { Record("clicked"); });
        ad.OnAdFullScreenContentOpened.Add([this] { Record("opened"); });
        ad.OnAdFullScreenContentClosed.Add([this] { Record("closed"); });
        ad.OnAdFullScreenContentFailed.Add([this](const engine::ads::AdError& e) { Record("failed " + e.ToString()); });
    }
    void Watch(engine::ads::BannerView& banner) {
        banner.OnBannerAdLoaded.Add([this] { Record("loaded"); });
        banner.OnBannerAdLoadFailed.Add([this](const engine::ads::AdError& e) { Record("load failed " + e.ToString()); });
        banner.OnAdPaid.Add([this](const engine::ads::AdValue& v) { Record("paid " + std::to_string(v.valueMicros)); });
        banner.OnAdImpressionRecorded.Add([this] { Record("impression"); });
        banner.OnAdClicked.Add([this] { Record("clicked"); });
    }

private:
    // Mutable, because the const readers have to lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};
