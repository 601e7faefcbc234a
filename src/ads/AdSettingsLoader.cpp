/*
 * One table ties each ad unit id to its file key, environment variable and field, so the presence
 * check and the loading cover the same ids.
 */
#include "ads/AdSettingsLoader.hpp"

#include <array>

namespace {

constexpr std::array<SettingsFile::Text<AdSettings>, 3> kIds{{
    {"interstitial_ID", "NK_AD_INTERSTITIAL_ID", &AdSettings::interstitial_ID},
    {"rewarded_ID", "NK_AD_REWARDED_ID", &AdSettings::rewarded_ID},
    {"banner_ID", "NK_AD_BANNER_ID", &AdSettings::banner_ID},
}};

constexpr const char* kSection = "ads";

}  // namespace

bool AdSettingsLoader::NamesAdUnits(const SettingsFile& file) {
    const nlohmann::json* ads = file.Section(kSection);
    // One id named in either place is enough. A key in the file counts whatever its value, even
    // null.
    for (const auto& id : kIds)
        if (file.Env(id.env) || (ads && ads->contains(id.key))) return true;
    return false;
}

AdSettings AdSettingsLoader::Load(const SettingsFile& file) {
    AdSettings settings;
    file.ReadTexts<AdSettings>(settings, kSection, kIds, "Ad settings");
    return settings;
}
