#pragma once
// An ads manager on a headless loop with the local SDK and a capture of the
// developer log. Loads take the SDK's default half second.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdManager.hpp"
#include "engine/ads/AdsTestLoop.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

class AdManagerFixture {
public:
    static constexpr const char* kInterstitialId = "unit-interstitial";
    static constexpr const char* kRewardedId = "unit-rewarded";
    static constexpr const char* kBannerId = "unit-banner";

    AdsTestLoop loop;
    engine::LogCapture log;

    AdManager& CreateManager(const char* name = "AdManager") {
        auto& manager = engine::GameObject::Create(name).AddComponent<AdManager>();
        manager.interstitial_ID = kInterstitialId;
        manager.rewarded_ID = kRewardedId;
        manager.banner_ID = kBannerId;
        return manager;
    }

    // Runs until both advertisements have loaded.
    bool StartAndLoad(AdManager& manager) {
        return loop.RunUntil([&] { return manager.interstitial && manager.rewarded; });
    }

    // The captured lines from the first one equal to `from` on.
    std::vector<std::string> LinesFrom(const std::string& from) const {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            if (!out.empty() || line.text == from) out.push_back(line.text);
        return out;
    }
    int CountExact(const std::string& text, engine::LogLevel level) const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& l) {
            return l.text == text && l.level == level;
        }));
    }
};
