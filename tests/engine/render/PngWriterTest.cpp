// A screenshot must read back, pixel for pixel, in any PNG reader: each
// encoded frame is decoded here by libpng's own reader and compared.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/PngWriter.hpp"

using namespace engine;

namespace {

// The decoded RGBA pixels, or nothing when the bytes are not a PNG of that size.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& png, int width, int height) {
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&read, png.data(), png.size())) return {};
    read.format = PNG_FORMAT_RGBA;
    if (read.width != static_cast<png_uint_32>(width) || read.height != static_cast<png_uint_32>(height)) {
        png_image_free(&read);
        return {};
    }
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(read));
    if (!png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

struct Frame {
    int width;
    int height;
    bool noise;  // noise does not compress: the encoder's output outgrows every buffer
};

void PrintTo(const Frame& f, std::ostream* os) { *os << f.width << "x" << f.height << (f.noise ? " noise" : ""); }

class PngRoundTrip : public ::testing::TestWithParam<Frame> {};

TEST_P(PngRoundTrip, DecodesBackToThePixels) {
    const Frame f = GetParam();
    RgbaImage image{f.width, f.height, std::vector<std::uint8_t>(static_cast<std::size_t>(f.width * f.height * 4))};
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        image.pixels[i] = static_cast<std::uint8_t>(f.noise ? state >> 24 : i * 7 + i / 148);
    }
    std::vector<std::uint8_t> png = PngWriter::Encode(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<std::uint8_t> back = Decode(png, f.width, f.height);
    ASSERT_EQ(back.size(), image.pixels.size());
    EXPECT_EQ(std::memcmp(back.data(), image.pixels.data(), back.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(Frame{1, 1, false}, Frame{3, 2, false}, Frame{37, 129, false},
                                           Frame{300, 200, true}, Frame{1280, 720, false}, Frame{1280, 720, true}));

TEST(PngWriter, RefusesImagesWhosePixelsDoNotMatchTheSize) {
    EXPECT_TRUE(PngWriter::Encode(RgbaImage{}).empty());
    // 2 * 2 * 4 needs 16 bytes, so this image is one byte short.
    EXPECT_TRUE(PngWriter::Encode(RgbaImage{2, 2, std::vector<std::uint8_t>(15)}).empty());
}

}  // namespace
