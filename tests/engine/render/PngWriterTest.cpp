/*
 * Encodes small, noisy and tall images with PngWriter, then takes the result apart again to prove
 * that the pixels survive. Chunks splits the encoded bytes into typed pieces with U32 and checks
 * each CRC through zlib, and the tests inflate the IDAT data with uncompress. The inflated rows
 * are then compared with the source image, each row being one filter byte followed by its RGBA
 * bytes. Images whose pixel count does not fit their size must give an empty result.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "engine/render/PngWriter.hpp"

using namespace engine;

namespace {

// Reads four bytes with the most significant first, the byte order PNG uses: 00 00 01 2C gives
// 300. The caller must make sure that at + 3 is inside the vector.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
    bool crcOk;
};

// Walks the file from offset 8, just past the signature. Every chunk costs 12 bytes besides its
// data (length, type and CRC, four each), so an empty IEND still satisfies the loop condition when
// exactly 12 bytes remain.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
    std::vector<Chunk> out;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = U32(png, at);
        Chunk c{std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8),
                std::vector<std::uint8_t>(png.begin() + static_cast<long>(at) + 8,
                                          png.begin() + static_cast<long>(at + 8 + length)),
                false};
        // The CRC covers the type and the data but not the length field, so it starts at at + 4
        // and runs for length + 4 bytes.
        c.crcOk = crc32(0, png.data() + at + 4, length + 4) == U32(png, at + 8 + length);
        out.push_back(std::move(c));
        at += 12 + length;
    }
    return out;
}

TEST(PngWriter, EncodesRowsThatInflateBackToThePixels) {
    RgbaImage image{3, 2, {}};
    // The values run from 0 to 230 without wrapping, so all 24 bytes differ and a swapped channel
    // or row shows up.
    for (int i = 0; i < 3 * 2 * 4; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i * 10));

    std::vector<std::uint8_t> png = PngWriter::Encode(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<Chunk> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    for (const Chunk& c : chunks) EXPECT_TRUE(c.crcOk) << c.type;
    EXPECT_EQ(U32(chunks[0].data, 0), 3u);
    EXPECT_EQ(U32(chunks[0].data, 4), 2u);
    EXPECT_EQ(chunks[0].data[8], 8);  // bit depth
    EXPECT_EQ(chunks[0].data[9], 6);  // RGBA

    std::vector<std::uint8_t> raw(2 * (1 + 12));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(raw[static_cast<std::size_t>(y) * 13], 0) << "filter byte of row " << y;
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(raw[static_cast<std::size_t>(y * 13 + 1 + i)], image.pixels[static_cast<std::size_t>(y * 12 + i)]);
        }
    }
}

// Noise does not compress: the deflate output outgrows its buffer many times over.
TEST(PngWriter, LargeNoisyFramesInflateBackWhole) {
    RgbaImage image{300, 200, std::vector<std::uint8_t>(300 * 200 * 4)};
    std::uint32_t state = 12345;
    for (auto& byte : image.pixels) {
        // The byte is taken from the top of the state because the low bits of such a generator
        // repeat after short periods, which deflate could exploit.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    std::vector<Chunk> chunks = Chunks(PngWriter::Encode(image));
    ASSERT_EQ(chunks.size(), 3u);
    std::vector<std::uint8_t> raw(200 * (1 + 1200));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    EXPECT_EQ(std::memcmp(raw.data() + 199 * 1201 + 1, image.pixels.data() + 199 * 1200, 1200), 0);
}

// Taller frames are deflated in bands joined into one stream: at every band
// count the rows inflate back in order and the stream's checksum holds
// (uncompress checks it).
class PngBands : public ::testing::TestWithParam<int> {};

TEST_P(PngBands, RowsInflateBackInOrder) {
    const int width = 37, height = GetParam();
    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    // 148 is the row length, 37 * 4. The extra i / 148 makes each row start 13 higher than the
    // last (modulo 256); with i * 7 alone the step would be 12 and rows would repeat every 64,
    // hiding some swapped bands.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 148);
    std::vector<Chunk> chunks = Chunks(PngWriter::Encode(image));
    ASSERT_EQ(chunks.size(), 3u);
    const std::size_t stride = 1 + static_cast<std::size_t>(width) * 4;
    // The spare byte lets a stream that is one byte too long inflate and then fail the size check
    // below.
    std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(height) + 1);
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size() - 1);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = raw.data() + stride * static_cast<std::size_t>(y);
        ASSERT_EQ(row[0], 0) << "filter byte of row " << y;
        ASSERT_EQ(std::memcmp(row + 1, image.pixels.data() + (stride - 1) * static_cast<std::size_t>(y), stride - 1), 0)
            << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, PngBands, ::testing::Values(1, 63, 64, 128, 129, 255, 256, 720, 1001));

TEST(PngWriter, RefusesImagesWhosePixelsDoNotMatchTheSize) {
    EXPECT_TRUE(PngWriter::Encode(RgbaImage{}).empty());
    // 2 * 2 * 4 needs 16 bytes, so this image is one byte short.
    EXPECT_TRUE(PngWriter::Encode(RgbaImage{2, 2, std::vector<std::uint8_t>(15)}).empty());
}

}  // namespace
