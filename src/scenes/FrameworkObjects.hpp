#pragma once
// The application-wide components of the payment framework, the ads manager
// and the game's sounds: built once at start-up, before the first scene, and
// kept across scene loads. Without ad settings there is no ads manager, and
// the game shows no advertisements. What is off (advertisements, the online
// shop) is said once, with how to turn it on.
#include <optional>

#include "ads/AdSettings.hpp"
#include "framework/PaymentSettings.hpp"

class FrameworkObjects {
public:
    static constexpr const char* kAdsOffText =
        "Advertisements are off: start with --ads, or name ad units in the settings' \"ads\" object";

    // developer: the checkout's developer tools (address field, Go, page events, test panel).
    static void Create(const PaymentSettings& payment, const std::optional<AdSettings>& ads, bool developer = false);
};
