#include "engine/render/FontLookup.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::FontLookup;

TEST(FontLookup, FindsTheRegularAndTheBoldFaceOfTheFamily) {
    const std::string regular = FontLookup::Find(false);
    const std::string bold = FontLookup::Find(true);
    ASSERT_FALSE(regular.empty()) << FontLookup::MissingMessage();
    ASSERT_FALSE(bold.empty());
    EXPECT_NE(regular, bold);
    EXPECT_TRUE(std::filesystem::is_regular_file(regular)) << regular;
    EXPECT_TRUE(std::filesystem::is_regular_file(bold)) << bold;
}

// A machine whose fontconfig knows no such family: fontconfig would offer
// whatever it has, which must not pass for the game's face. The child
// process starts fontconfig afresh on a configuration without fonts.
TEST(FontLookupDeathTest, WithoutTheFamilyNothingIsFoundAndThePackageIsNamed) {
    const std::filesystem::path config = std::filesystem::temp_directory_path() / "nk-no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", config.c_str(), 1);
            if (!FontLookup::Find(false).empty()) std::exit(1);
            std::fputs(FontLookup::MissingMessage().c_str(), stderr);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "install the package fonts-dejavu-core");
    std::filesystem::remove(config);
}
