// The window the options screen chose is the one the next start opens, unless
// the command line names another for that run; the run's choice is not kept.
#include <string>

#include "app/GameProgram.hpp"
#include "engine/prefs/Prefs.hpp"
#include "world/GameOptions.hpp"

namespace {

using game_program::Outcome;
using game_program::RunGame;
using StoredWindowTest = game_program::ProgramTest;

// The size in the start's "Window WxH" line.
std::string OpenedWindow(const Outcome& out) {
    // Takes the text between "Window " and the next comma; 7 is the length of "Window ". For
    // "Window 900x768, ..." at is 0 and the comma is at 14, so 14 - 0 - 7 = 7 characters are cut
    // out: "900x768". Output without such a line gives an empty string, which matches none of the
    // expected sizes.
    const std::size_t at = out.output.find("Window ");
    return at == std::string::npos ? "" : out.output.substr(at + 7, out.output.find(',', at) - at - 7);
}

struct WindowCase {
    const char* name;
    std::vector<std::string> args;
    const char* opened;
};

class StoredWindow : public StoredWindowTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StoredWindow, OpensAsTheOptionsOrTheCommandLineSay) {
    const WindowCase& c = GetParam();
    engine::Prefs::Open(dir_ / "prefs.db");
    // The stored choice goes into the prefs.db of the directory that is passed as --data-dir
    // below, and the store is closed again before the game starts.
    GameOptions::SetWindow({1024, 768, false});
    engine::Prefs::Close();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<std::string> args{"--data-dir", dir_.string(), "--screenshot", (dir_ / "menu.png").string(),
                                  "--frames", "2"};
    args.insert(args.end(), c.args.begin(), c.args.end());

    Outcome out = RunGame(args);

    ASSERT_TRUE(out.exited && out.code == 0) << out.output;
    EXPECT_EQ(OpenedWindow(out), c.opened) << out.output;
    // The file is read again after the run: it must still say 1024 x 768, even where the run
    // opened at 800 x 600 or, with the width alone given, at 900 x 768.
    engine::Prefs::Open(dir_ / "prefs.db");
    EXPECT_EQ(GameOptions::StoredWindow(), (WindowChoice{1024, 768, false}));
    engine::Prefs::Close();
}

INSTANTIATE_TEST_SUITE_P(Starts, StoredWindow,
                         ::testing::Values(WindowCase{"AsStored", {}, "1024x768"},
                                           WindowCase{"CommandLineWins", {"--width", "800", "--height", "600"}, "800x600"},
                                           WindowCase{"OneSideGiven", {"--width", "900"}, "900x768"}),
                         [](const ::testing::TestParamInfo<WindowCase>& c) { return std::string(c.param.name); });

}  // namespace
