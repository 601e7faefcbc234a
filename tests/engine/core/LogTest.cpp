/*
 * Sends lines through the static Log and compares what its file and its capture received with the
 * expected text. Each test opens a file in a temporary directory named after the process, turns
 * quiet mode on, logs, and closes the file before reading it back. The open file and quiet mode
 * are shared by the whole process, so every test undoes both and removes its directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.hpp"

using namespace engine;

TEST(LogSink, LinesReachTheFileAndTheCaptureWithTheirLevel) {
    auto file = std::filesystem::temp_directory_path() / ("nk-log-" + std::to_string(::getpid())) / "nightkeep.log";
    std::filesystem::remove(file);
    Log::OpenFile(file);
    Log::SetQuiet(true);
    {
        LogCapture capture;
        Log::Info("first line");
        Log::Warning("<color=yellow>careful</color>");
        Log::Error("失败");
        ASSERT_EQ(capture.lines().size(), 3u);
        EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(capture.Count("失败"), 1);
    }
    // The capture is gone by now, so this line shows that the file receives lines without one.
    Log::Info("after the capture");
    Log::CloseFile();
    Log::SetQuiet(false);

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] first line\n[warning] <color=yellow>careful</color>\n[error] 失败\n[info] after the capture\n");
    std::filesystem::remove_all(file.parent_path());
}

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path FreshLogFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("nk-log-" + std::to_string(::getpid()) + "-" + name);
    // Only clears the directory away; creating it again is left to OpenFile.
    std::filesystem::remove_all(dir);
    return dir / "nightkeep.log";
}

}  // namespace

// Bytes that are no UTF-8 (an answer's, a page's) reach every sink escaped;
// valid characters, Chinese included, stay as they are.
TEST(LogSink, MalformedUtf8IsWrittenEscaped) {
    // Each bad byte turns into four characters, a backslash, an x and two hex digits, while the
    // valid text around it is kept.
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"失败 ok", "失败 ok"},
        {"stray \xff\xfe", "stray \\xFF\\xFE"},
        {"overlong \xc0\xaf slash", "overlong \\xC0\\xAF slash"},
        {"cut \xe2\x82", "cut \\xE2\\x82"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
    };
    auto file = FreshLogFile("utf8");
    Log::OpenFile(file);
    Log::SetQuiet(true);
    std::string expected;
    {
        LogCapture capture;
        for (const auto& c : cases) {
            Log::Warning(c.raw);
            EXPECT_EQ(capture.lines().back().text, c.shown);
            expected += std::string("[warning] ") + c.shown + "\n";
        }
    }
    Log::CloseFile();
    Log::SetQuiet(false);
    EXPECT_EQ(ReadAll(file), expected);
    std::filesystem::remove_all(file.parent_path());
}

// A full file becomes nightkeep.log.1 and a new one starts, so the log never
// takes more than twice the limit; reopening a full file rotates it at once.
TEST(LogSink, TheFileIsRotatedAtItsLimit) {
    auto file = FreshLogFile("rotate");
    auto older = file;
    older += ".1";
    const std::string line(1000, 'x');
    Log::OpenFile(file);
    Log::SetQuiet(true);
    // The division drops less than one line and ten are added, so the message text alone passes
    // the limit and forces a rotation.
    const std::uintmax_t lines = Log::kFileLimit / line.size() + 10;
    for (std::uintmax_t i = 0; i < lines; ++i) Log::Info(line);
    Log::Info("last");
    Log::CloseFile();
    ASSERT_TRUE(std::filesystem::exists(older));
    // The line that fills the file may carry it past the limit. Its tag and newline take 8 of the
    // 16 spare bytes.
    EXPECT_LE(std::filesystem::file_size(older), Log::kFileLimit + line.size() + 16);
    EXPECT_LT(std::filesystem::file_size(file), Log::kFileLimit);
    EXPECT_TRUE(ReadAll(file).ends_with("[info] last\n"));

    // Puts the full file back under the live name, so OpenFile meets one that is already at its
    // limit.
    std::filesystem::rename(older, file);
    Log::OpenFile(file);
    Log::Info("after");
    Log::CloseFile();
    Log::SetQuiet(false);
    EXPECT_EQ(ReadAll(file), "[info] after\n");
    std::filesystem::remove_all(file.parent_path());
}
