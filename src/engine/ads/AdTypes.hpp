#pragma once
// The values an ads SDK hands to the game with its callbacks and events.
#include <cstdint>
#include <string>

namespace engine::ads {

// The targeting of one load. The local SDK serves the same test creative to
// everyone, so a request carries no options.
struct AdRequest {};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;

    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// What an impression earned: value in millionths of the currency unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// What a rewarded advertisement grants once it has been watched.
struct Reward {
    std::string type;
    double amount = 0;
};

// Which network served a loaded advertisement.
struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string adUnitId;

    std::string ToString() const {
        return "ResponseId: " + responseId + ", Adapter: " + adapter + ", AdUnitId: " + adUnitId;
    }
};

// Banner sizes in layout units of the 1280×720 reference canvas.
struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct InitializationStatus {
    std::string adapter;
    bool ready = false;
};

}  // namespace engine::ads
