#pragma once
// The application-wide components of the payment framework, the ads manager
// and the game's sounds: built once at start-up, before the first scene, and
// kept across scene loads.
#include "ads/AdSettings.hpp"
#include "framework/PaymentSettings.hpp"

class FrameworkObjects {
public:
    static void Create(const PaymentSettings& payment, const AdSettings& ads);
};
