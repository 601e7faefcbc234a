// The headless game played by the bot, run as the program itself: the same
// seed gives the same days, and a balance handed over at dawn goes into the
// base instead of waiting while the day is sped past.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Played {
    int code = -1;
    std::vector<std::string> days;  // the day lines without their timings
};

// "day 3: buildings 27 wood ... | 0.3 ms/frame, resident 26 MiB" without what
// follows the bar, which differs from run to run.
std::string WithoutTimings(const std::string& line) { return line.substr(0, line.find(" |")); }

Played Play(int days, int seed, int dawnGift, const std::string& strategy = "") {
    std::string folder = (fs::temp_directory_path() / "nk-autoplay-XXXXXX").string();
    if (!mkdtemp(folder.data())) return {};
    std::string command = std::string(NK_GAME_PROGRAM) + " --headless --autoplay --days " + std::to_string(days) +
                          " --seed " + std::to_string(seed) + " --data-dir " + folder;
    if (dawnGift > 0) command += " --dawn-gift " + std::to_string(dawnGift);
    if (!strategy.empty()) command += " --strategy " + strategy;
    command += " 2>/dev/null";
    Played played;
    if (std::FILE* out = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out)) {
            std::string line(buffer);
            if (line.rfind("day ", 0) == 0) played.days.push_back(WithoutTimings(line));
        }
        int status = pclose(out);
        played.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove_all(folder);
    return played;
}

// The whole number after `field` in a day line, or -1.
int Field(const std::string& line, const std::string& field) {
    std::size_t at = line.find(" " + field + " ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + field.size() + 2);
}

TEST(Autoplay, SameSeedPlaysTheSameDays) {
    Played first = Play(2, 4, 0);
    Played second = Play(2, 4, 0);
    ASSERT_EQ(first.code, 0);
    ASSERT_EQ(first.days.size(), 2u);
    EXPECT_EQ(first.days, second.days);
}

TEST(Autoplay, BuildsTheDawnGiftIntoItsBase) {
    Played played = Play(2, 1, 5000);
    ASSERT_EQ(played.code, 0);
    ASSERT_EQ(played.days.size(), 2u);
    const std::string& third = played.days.back();
    // A day's gift alone pays for some twenty buildings; a bot that speeds
    // the day up first leaves most of it in the purse.
    EXPECT_GE(Field(third, "buildings"), 20) << third;
    EXPECT_NE(third.find(" castle 500.0/500"), std::string::npos) << third;
}

// Each kind of player gets through a first night and says how many mills
// and mines stand after it; a name that is none of them stops the start.
TEST(Autoplay, EveryStrategyPlaysAndAnUnknownOneIsRefused) {
    for (const char* strategy : {"steady", "newcomer", "towers-first", "economy-first"}) {
        Played played = Play(1, 2, 0, strategy);
        EXPECT_EQ(played.code, 0) << strategy;
        ASSERT_EQ(played.days.size(), 1u) << strategy;
        EXPECT_GE(Field(played.days[0], "mills"), 0) << played.days[0];
        EXPECT_GE(Field(played.days[0], "mines"), 0) << played.days[0];
    }
    EXPECT_EQ(Play(1, 2, 0, "turtle").code, 2);
}

}  // namespace
