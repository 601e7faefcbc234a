#pragma once
// Reads the payment settings: the "payment" object of the settings file, then
// the NK_* environment variables on top. Problems are logged by setting name,
// never with a value, and leave the affected settings at their defaults.
#include "framework/PaymentSettings.hpp"
#include "framework/SettingsFile.hpp"

class PaymentSettingsLoader {
public:
    static PaymentSettings Load(const SettingsFile& file);
};
