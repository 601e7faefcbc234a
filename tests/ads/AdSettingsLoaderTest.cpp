// The ad unit ids come from the settings file's "ads" object and the NK_AD_*
// environment variables, over the local SDK's development ids.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "ads/AdSettingsLoader.hpp"
#include "engine/core/Log.hpp"

namespace {

// One row of the table: what the file and the environment hold, and the ids, warning and answer of
// NamesAdUnits that must follow.
struct SettingsCase {
    const char* name;
    const char* file;  // nullptr: no settings file
    std::map<std::string, std::string> env;
    AdSettings expected;
    const char* warning;  // nullptr: none
    bool namesAdUnits;    // the deployment asks for advertisements
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

AdSettings Ids(std::string interstitial, std::string rewarded, std::string banner) {
    AdSettings s;
    s.interstitial_ID = std::move(interstitial);
    s.rewarded_ID = std::move(rewarded);
    s.banner_ID = std::move(banner);
    return s;
}

// Holds the defaults of AdSettings, so expectations follow them if they change. It must stay above
// kCases, which copies its strings during static initialization in file order.
const AdSettings kDevelopment{};

class AdSettingsLoading : public ::testing::TestWithParam<SettingsCase> {
protected:
    // The case name keeps the folders of different cases apart. GetParam already works here
    // because GoogleTest sets the parameter before it constructs the fixture.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("nk_ad_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + GetParam().name);
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_P(AdSettingsLoading, ReadsFileThenEnvironment) {
    const SettingsCase& c = GetParam();
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    if (c.file) std::ofstream(dir / "settings.json") << c.file;
    // Answers from the case's map instead of the process environment, so variables set on the
    // machine cannot change the result; nullopt means unset.
    auto env = [&c](const char* name) -> std::optional<std::string> {
        auto it = c.env.find(name);
        if (it == c.env.end()) return std::nullopt;
        return it->second;
    };
    engine::LogCapture log;
    SettingsFile file = SettingsFile::Load(dir, std::nullopt, env);
    AdSettings s = AdSettingsLoader::Load(file);
    EXPECT_EQ(s.interstitial_ID, c.expected.interstitial_ID);
    EXPECT_EQ(s.rewarded_ID, c.expected.rewarded_ID);
    EXPECT_EQ(s.banner_ID, c.expected.banner_ID);
    if (c.warning) {
        EXPECT_TRUE(log.Contains(c.warning));
    } else {
        // Rules out only lines with this wording; other log output does not fail the case.
        EXPECT_FALSE(log.Contains("Ad settings"));
    }
    EXPECT_EQ(AdSettingsLoader::NamesAdUnits(file), c.namesAdUnits);
}

// In EnvironmentWins the file gives i-1 and b-1 and the environment i-env and r-env, so the result
// is i-env, r-env and b-1. In WrongType the number 42 costs only the banner its id, while r-1
// beside it is kept.
const SettingsCase kCases[] = {
    {"NoFile", nullptr, {}, kDevelopment, nullptr, false},
    {"NoAdsObject", R"({"payment": {"buildCode": "7"}})", {}, kDevelopment, nullptr, false},
    {"EmptyAdsObject", R"({"ads": {}})", {}, kDevelopment, nullptr, false},
    {"FileIds", R"({"ads": {"interstitial_ID": "i-1", "rewarded_ID": "r-1", "banner_ID": "b-1"}})", {},
     Ids("i-1", "r-1", "b-1"), nullptr, true},
    {"PartialFile", R"({"ads": {"rewarded_ID": "r-1"}})", {},
     Ids(kDevelopment.interstitial_ID, "r-1", kDevelopment.banner_ID), nullptr, true},
    {"EnvironmentWins", R"({"ads": {"interstitial_ID": "i-1", "banner_ID": "b-1"}})",
     {{"NK_AD_INTERSTITIAL_ID", "i-env"}, {"NK_AD_REWARDED_ID", "r-env"}}, Ids("i-env", "r-env", "b-1"), nullptr, true},
    {"WrongType", R"({"ads": {"banner_ID": 42, "rewarded_ID": "r-1"}})", {},
     Ids(kDevelopment.interstitial_ID, "r-1", kDevelopment.banner_ID), "Ad settings: banner_ID must be a text; ignored", true},
    {"NotJson", "{ads", {{"NK_AD_BANNER_ID", "b-env"}},
     Ids(kDevelopment.interstitial_ID, kDevelopment.rewarded_ID, "b-env"), nullptr, true},
};

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sources, AdSettingsLoading, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
