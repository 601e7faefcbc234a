/*
 * Checks how the menu's social page address is chosen, from settings text in memory and from a
 * settings file on disk. A fake environment lookup stands in for the real one, so the variables of
 * the machine running the tests can't change a result. The order shown is environment first, then
 * file, then built-in default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "scenes/MenuScene.hpp"

namespace {

struct JsonCase {
    const char* what;
    const char* json;
    std::string expected;
};

class MenuSettingsJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(MenuSettingsJson, ReadsTheSocialPageAddressOrKeepsTheDefault) {
    auto none = [](const char*) { return std::optional<std::string>(); };
    MenuSceneSettings settings = MenuSceneSettings::Load(SettingsFile::FromText(GetParam().json, none));
    EXPECT_EQ(settings.socialPageUrl, GetParam().expected) << GetParam().what;
}

const std::string kDefault{MenuSceneSettings::kDefaultSocialPageUrl};

INSTANTIATE_TEST_SUITE_P(
    Texts, MenuSettingsJson,
    ::testing::Values(JsonCase{"set", R"({"menu":{"social_page_url":"https://studio.example/p"}})", "https://studio.example/p"},
                      JsonCase{"no menu object", R"({"payment":{}})", kDefault},
                      JsonCase{"not a text", R"({"menu":{"social_page_url":7}})", kDefault},
                      JsonCase{"not JSON", "{menu", kDefault}));

TEST(MenuSettingsLoad, EnvironmentWinsOverTheFile) {
    auto dir = std::filesystem::temp_directory_path() / "nk_menu_settings";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // Load reads it.
    std::ofstream(dir / "settings.json") << R"({"menu":{"social_page_url":"https://from.file/"}})";
    std::map<std::string, std::string> env;
    // Holds env by reference, so the entry added below is seen by the next Load while the file
    // stays as it was.
    auto lookup = [&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(MenuSceneSettings::Load(SettingsFile::Load(dir, std::nullopt, lookup)).socialPageUrl, "https://from.file/");
    env["NK_SOCIAL_PAGE_URL"] = "https://from.env/";
    EXPECT_EQ(MenuSceneSettings::Load(SettingsFile::Load(dir, std::nullopt, lookup)).socialPageUrl, "https://from.env/");
    // Neither source has a value here: the folder was never created, and this lookup ignores the
    // entry still in env.
    EXPECT_EQ(MenuSceneSettings::Load(SettingsFile::Load(dir / "missing", std::nullopt,
                                                         [](const char*) { return std::optional<std::string>(); }))
                  .socialPageUrl,
              kDefault);
    std::filesystem::remove_all(dir);
}

}  // namespace
