/*
 * Sends lines through the log while a capture is open and once after it has gone, then reads the
 * file back to compare the whole text, so a lost, reordered or unlabelled line shows.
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
    Log::Info("after the capture");
    // Closing comes before the read below, so the comparison does not depend on when the log
    // writes its lines out.
    Log::CloseFile();
    Log::SetQuiet(false);

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] first line\n[warning] <color=yellow>careful</color>\n[error] 失败\n[info] after the capture\n");
    std::filesystem::remove_all(file.parent_path());
}
