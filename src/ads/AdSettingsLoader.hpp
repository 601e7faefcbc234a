#pragma once
// Reads the ad unit ids from the same places as the payment settings: the
// "ads" object of settings.json in the data folder (or of the file named by
// --settings), then the NK_AD_* environment variables on top. A missing file
// or object keeps the development ids; a malformed entry is logged by name
// and ignored.
#include <filesystem>
#include <optional>
#include <string_view>

#include "ads/AdSettings.hpp"
#include "framework/PaymentSettingsLoader.hpp"

class AdSettingsLoader {
public:
    using Environment = PaymentSettingsLoader::Environment;

    static AdSettings Load(const std::filesystem::path& dataDir, const std::optional<std::filesystem::path>& file,
                           const Environment& env = PaymentSettingsLoader::ProcessEnvironment);

    // The settings file's "ads" object or the environment names at least one
    // ad unit id: the deployment wants advertisements.
    static bool NamesAdUnits(const std::filesystem::path& dataDir, const std::optional<std::filesystem::path>& file,
                             const Environment& env = PaymentSettingsLoader::ProcessEnvironment);

    // Members missing from the text keep the values already in `settings`.
    static void ApplyJson(AdSettings& settings, std::string_view text);
    static void ApplyEnvironment(AdSettings& settings, const Environment& env);
};
