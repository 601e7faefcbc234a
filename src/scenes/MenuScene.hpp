#pragma once
// The main menu scene (build index 0): a night sky over a castle drawn from
// shapes, the title, the menu panel with its four controls, the best-days
// line, one tip and the loading screen. Play asks the application-wide ads
// manager (FrameworkObjects) for an interstitial when there is one.
#include <string>
#include <string_view>
#include <vector>

#include "framework/SettingsFile.hpp"

struct MenuSceneSettings {
    // Not a secret: the address the "Follow us" button opens unless the
    // settings name another.
    static constexpr std::string_view kDefaultSocialPageUrl = "https://nightkeep.example/community";
    static constexpr const char* kSocialPageEnv = "NK_SOCIAL_PAGE_URL";

    std::string socialPageUrl{kDefaultSocialPageUrl};

    // "social_page_url" of the settings file's "menu" object, then NK_SOCIAL_PAGE_URL.
    static MenuSceneSettings Load(const SettingsFile& file);
};

class MenuScene {
public:
    // The tips the menu picks one of; each is true of the game as it plays,
    // with the keys as they are bound now.
    static std::vector<std::string> Tips();
    static void Build(const MenuSceneSettings& settings);
};
