/*
 * Fills the ad unit ids by walking one table that ties each JSON key and environment variable to
 * its field. Load starts from the defaults and applies the file and then the environment, so the
 * later source wins. NamesAdUnits searches the same two sources but only asks whether an id is
 * present.
 */
#include "ads/AdSettingsLoader.hpp"

#include <array>

#include "framework/DebugLog.hpp"
#include "framework/JsonHelper.hpp"

namespace {

struct IdSetting {
    const char* key;
    const char* env;
    std::string AdSettings::*field;
};

// A new id needs a row here and a larger array size; the loops below then pick it up.
constexpr std::array<IdSetting, 3> kIds{{
    {"interstitial_ID", "NK_AD_INTERSTITIAL_ID", &AdSettings::interstitial_ID},
    {"rewarded_ID", "NK_AD_REWARDED_ID", &AdSettings::rewarded_ID},
    {"banner_ID", "NK_AD_BANNER_ID", &AdSettings::banner_ID},
}};

// The payment settings loader already reports an unreadable file.
std::optional<nlohmann::json> AdsObject(std::string_view text) {
    try {
        nlohmann::json root = JsonHelper::Parse(text);
        // A root that is not an object gets the end iterator, so the next line handles it like a
        // missing "ads" entry.
        auto ads = root.is_object() ? root.find("ads") : root.end();
        if (ads != root.end() && ads->is_object()) return *ads;
    } catch (const std::exception&) {
    }
    // Text that does not parse, a missing entry and an entry of another type all end here as "no
    // ads object".
    return std::nullopt;
}

}  // namespace

void AdSettingsLoader::ApplyJson(AdSettings& settings, std::string_view text) {
    auto ads = AdsObject(text);
    if (!ads) return;
    for (const IdSetting& s : kIds) {
        auto it = ads->find(s.key);
        if (it == ads->end()) continue;
        if (it->is_string()) {
            settings.*s.field = it->get<std::string>();
        } else {
            DebugLog::LogWarning(std::string("Ad settings: ") + s.key + " must be a text; ignored");
        }
    }
}

void AdSettingsLoader::ApplyEnvironment(AdSettings& settings, const Environment& env) {
    for (const IdSetting& s : kIds) {
        // A variable that is not set leaves the field as the file or the defaults made it.
        if (auto value = env(s.env)) settings.*s.field = *value;
    }
}

bool AdSettingsLoader::NamesAdUnits(const std::filesystem::path& dataDir,
                                    const std::optional<std::filesystem::path>& file, const Environment& env) {
    // The environment is asked first, so the file is not read when a variable already settles the
    // answer.
    for (const IdSetting& s : kIds)
        if (env(s.env)) return true;
    auto text = PaymentSettingsLoader::ReadText(PaymentSettingsLoader::PathOf(dataDir, file));
    auto ads = text ? AdsObject(*text) : std::nullopt;
    if (!ads) return false;
    for (const IdSetting& s : kIds)
        if (ads->contains(s.key)) return true;
    // The ids in use are then the defaults.
    return false;
}

AdSettings AdSettingsLoader::Load(const std::filesystem::path& dataDir,
                                  const std::optional<std::filesystem::path>& file, const Environment& env) {
    AdSettings settings;
    if (auto text = PaymentSettingsLoader::ReadText(PaymentSettingsLoader::PathOf(dataDir, file))) {
        ApplyJson(settings, *text);
    }
    ApplyEnvironment(settings, env);
    return settings;
}
