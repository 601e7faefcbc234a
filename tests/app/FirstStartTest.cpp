// A first start on a fresh install: the data folder is made for its owner
// only (the store holds purchase records), the program says in one line each
// what is off, and it names its version.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "app/GameProgram.hpp"

namespace {

namespace fs = std::filesystem;
using game_program::Outcome;
using game_program::RunGame;
using FirstStartTest = game_program::ProgramTest;

unsigned ModeOf(const fs::path& path) {
    struct stat facts {};
    EXPECT_EQ(::stat(path.c_str(), &facts), 0) << path;
    return facts.st_mode & 0777;
}

// The menu drawn once, off screen, with the data folder found the way a
// player's start finds it.
Outcome DrawMenu(const fs::path& xdgDataHome, std::vector<std::string> args = {}) {
    ::setenv("XDG_DATA_HOME", xdgDataHome.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const fs::path screenshot = xdgDataHome.parent_path() / "menu.png";
    args.insert(args.end(), {"--screenshot", screenshot.string(), "--frames", "2"});
    return RunGame(args);
}

struct FolderCase {
    const char* name;
    bool madeBefore;  // an earlier start made it, world-readable
    bool given;       // named with --data-dir
    unsigned expectedMode;
};

class DataFolderModeTest : public FirstStartTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(DataFolderModeTest, TheStoreAndTheLogAreTheOwnersAlone) {
    const FolderCase& c = GetParam();
    const fs::path xdg = dir_ / "share";
    const fs::path folder = c.given ? dir_ / "given" : xdg / "nightkeep";
    if (c.madeBefore) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms(0755));
    }
    Outcome out = DrawMenu(xdg, c.given ? std::vector<std::string>{"--data-dir", folder.string()}
                                        : std::vector<std::string>{});

    ASSERT_TRUE(out.exited && out.code == 0) << out.output;
    EXPECT_EQ(ModeOf(folder), c.expectedMode);
    EXPECT_EQ(ModeOf(folder / "prefs.db"), 0600u);
    EXPECT_EQ(ModeOf(folder / "nightkeep.log"), 0600u);
}

INSTANTIATE_TEST_SUITE_P(Folders, DataFolderModeTest,
                         ::testing::Values(FolderCase{"Fresh", false, false, 0700},
                                           FolderCase{"FreshGiven", false, true, 0700},
                                           FolderCase{"OwnMadeWider", true, false, 0700},
                                           FolderCase{"GivenWider", true, true, 0755}),
                         [](const ::testing::TestParamInfo<FolderCase>& c) { return std::string(c.param.name); });

TEST_F(FirstStartTest, SaysInOneLineEachWhatIsOff) {
    Outcome out = DrawMenu(dir_ / "share");
    ASSERT_TRUE(out.exited && out.code == 0) << out.output;
    EXPECT_NE(out.output.find("Advertisements are off"), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("The online shop is off"), std::string::npos) << out.output;
    EXPECT_EQ(out.output.find("[error]"), std::string::npos) << out.output;
}

TEST_F(FirstStartTest, VersionIsOneLineWithoutOpeningTheDataFolder) {
    ::setenv("XDG_DATA_HOME", (dir_ / "share").c_str(), 1);
    Outcome out = RunGame({"--version"});
    ASSERT_TRUE(out.exited);
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(out.output, "nightkeep " NK_GAME_VERSION "\n");
    EXPECT_FALSE(fs::exists(dir_ / "share"));
}

}  // namespace
