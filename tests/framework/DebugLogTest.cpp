#include "framework/DebugLog.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A body is shown whole up to a kilobyte; a longer one is cut there, never
// inside a character, and says how long it was.
TEST(DebugLogBody, ShowsTheFirstKilobyteAndTheLength) {
    const std::string shortBody = R"({"code":0,"data":{"id":1}})";
    EXPECT_EQ(DebugLog::Body(shortBody), shortBody);
    const std::string kilobyte(DebugLog::kBodyShown, 'a');
    EXPECT_EQ(DebugLog::Body(kilobyte), kilobyte);

    const std::string bomb(5'570'000, '{');
    EXPECT_EQ(DebugLog::Body(bomb), std::string(DebugLog::kBodyShown, '{') + "... [5570000 bytes in all]");

    // "失" is three bytes; one starts two bytes before the cut.
    const std::string chinese = std::string(DebugLog::kBodyShown - 2, 'a') + "失败";
    EXPECT_EQ(DebugLog::Body(chinese), std::string(DebugLog::kBodyShown - 2, 'a') + "... [1028 bytes in all]");
}

}  // namespace
