#include <gtest/gtest.h>

#include <zlib.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "net/wire/Base64.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "net/wire/ZlibCodec.hpp"

namespace {

// Empty text needs its own path: a zlib stream of no data still has a header and a checksum, so
// its Base64 would not be empty.
TEST(ZipCompress, EmptyTextIsEmptyAndSilent) {
    engine::LogCapture log;
    EXPECT_EQ(HelperFuncs::ZipCompress(""), "");
    EXPECT_EQ(HelperFuncs::ZipDecompress(""), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZipCompress, RoundTripsAnyText) {
    std::string longText;
    for (int i = 0; i < 5000; ++i) longText += "{\"id\":" + std::to_string(i) + ",\"名\":\"木材\"},";
    for (const std::string& text : {std::string("a"), std::string("{\"code\":0}"), std::string("Ünïcödé 价格 💰"), longText}) {
        EXPECT_EQ(HelperFuncs::ZipDecompress(HelperFuncs::ZipCompress(text)), text);
    }
}

TEST(ZipCompress, WritesZlibsDefaultLevelStreamAndLogsItsSize) {
    engine::LogCapture log;
    // Varied enough that no other level packs it to the same length.
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "{\"id\":" + std::to_string(i * 37 % 1000) + ",\"pack\":\"wood\"},";
    Bytes stream = *Base64::Decode(HelperFuncs::ZipCompress(text));

    Bytes levelSix(compressBound(text.size()));
    uLongf levelSixSize = levelSix.size();
    const auto* plain = reinterpret_cast<const Bytef*>(text.data());
    ASSERT_EQ(compress2(levelSix.data(), &levelSixSize, plain, text.size(), 6), Z_OK);
    levelSix.resize(levelSixSize);
    ASSERT_GE(stream.size(), 6u);
    EXPECT_EQ(stream[0], 0x78) << "deflate, 32 KiB window";
    EXPECT_EQ(stream[1], 0x9C) << "the default level";
    EXPECT_EQ(stream, levelSix);
    EXPECT_TRUE(log.Contains("ZipCompress compressedData.Length = " + std::to_string(levelSixSize)));
}

TEST(ZipDecompress, BadInputIsLoggedAndGivesEmptyText) {
    std::string good = HelperFuncs::ZipCompress(std::string(300, 'q'));
    Bytes stream = *Base64::Decode(good);
    // The header stays intact here, so the failure comes from the missing end of the stream.
    Bytes truncated(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
    Bytes raw = stream;
    raw[0] = 0x00;  // not a zlib header
    for (const std::string& bad : {std::string("not base64 at all"), Base64::Encode(truncated), Base64::Encode(raw)}) {
        engine::LogCapture log;
        EXPECT_EQ(HelperFuncs::ZipDecompress(bad), "") << bad;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_TRUE(log.lines()[0].text.starts_with("ZipDecompress fail ")) << log.lines()[0].text;
    }
}

TEST(ZlibCodec, RefusesToExpandBeyondItsLimit) {
    // One MiB of zeros shrinks to a few kilobytes at most, yet expands to 16 times the limit of
    // 65536 bytes used below.
    Bytes bomb = ZlibCodec::Deflate(Bytes(1 << 20, 0));
    EXPECT_LT(bomb.size(), 5000u);
    EXPECT_THROW(ZlibCodec::Inflate(bomb, 1 << 16), std::runtime_error);
    EXPECT_EQ(ZlibCodec::Inflate(bomb).size(), 1u << 20);
}

}  // namespace
