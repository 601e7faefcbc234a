#pragma once
// Reads the ad unit ids: the "ads" object of the settings file, then the
// NK_AD_* environment variables on top. A missing file or object keeps the
// development ids; a malformed entry is logged by name and ignored.
#include "ads/AdSettings.hpp"
#include "framework/SettingsFile.hpp"

class AdSettingsLoader {
public:
    static AdSettings Load(const SettingsFile& file);

    // The settings file's "ads" object or the environment names at least one
    // ad unit id: the deployment wants advertisements.
    static bool NamesAdUnits(const SettingsFile& file);
};
