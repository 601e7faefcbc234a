// The program itself, started with settings or folders it must not use: it
// refuses with one line and exit code 2, before any window, and never waits
// on what it was given.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "app/GameProgram.hpp"

namespace {

namespace fs = std::filesystem;

using StartRefusalTest = game_program::ProgramTest;
using game_program::Outcome;
using game_program::RunGame;

// The name labels the test and also tells Prepare what to put on disk.
struct BadSettings {
    const char* name;
    const char* expected;  // in the one line of refusal
};

class BadSettingsTest : public StartRefusalTest, public ::testing::WithParamInterface<BadSettings> {
protected:
    // The settings path the case names, made on disk the way the case needs it.
    std::string Prepare(const std::string& name) {
        if (name == "device") return "/dev/zero";
        fs::path path = dir_ / name;
        // Opening a pipe without a writer for reading blocks, so a program that opened it before
        // looking at its type would hang until the patience ran out.
        if (name == "fifo") {
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (name == "folder") fs::create_directory(path);
        // 2 << 20 is 2,097,152 characters, twice the limit of 1 MiB. The text is well-formed JSON,
        // so its size is the reason for the refusal.
        if (name == "huge") {
            std::ofstream file(path);
            file << "{\"payment\":{\"buildCode\":\"" << std::string(2 << 20, 'x') << "\"}}";
        }
        // The missing case matches none of the names above, so its path is returned with nothing
        // made there.
        return path.string();
    }
};

TEST_P(BadSettingsTest, IsRefusedWithOneLineBeforeTheWindowOpens) {
    const BadSettings& c = GetParam();
    Outcome out = RunGame({"--data-dir", dir_.string(), "--settings", Prepare(c.name)});

    ASSERT_TRUE(out.exited) << "still running (or killed) after the patience ran out; stderr: " << out.output;
    EXPECT_EQ(out.code, 2);
    EXPECT_NE(out.output.find(c.expected), std::string::npos) << out.output;
    EXPECT_EQ(std::count(out.output.begin(), out.output.end(), '\n'), 1) << out.output;
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db")) << "the data folder was opened before the refusal";
}

// The expected texts hold just the last part of the path, since the folder before it changes with
// each run.
INSTANTIATE_TEST_SUITE_P(Files, BadSettingsTest,
                         ::testing::Values(BadSettings{"device", "/dev/zero is not a regular file"},
                                           BadSettings{"fifo", "fifo is not a regular file"},
                                           BadSettings{"folder", "folder is not a regular file"},
                                           BadSettings{"huge", "huge is larger than 1 MiB"},
                                           BadSettings{"missing", "no settings file at"}),
                         [](const ::testing::TestParamInfo<BadSettings>& c) { return std::string(c.param.name); });

TEST_F(StartRefusalTest, EmptyPathsAreRefusedInsteadOfMeaningTheCurrentFolder) {
    for (const char* option : {"--data-dir", "--settings", "--screenshot"}) {
        Outcome out = RunGame({option, ""});
        ASSERT_TRUE(out.exited) << option;
        EXPECT_EQ(out.code, 2) << option;
        EXPECT_NE(out.output.find(std::string(option) + " needs a path, not an empty text"), std::string::npos)
            << out.output;
    }
}

}  // namespace
