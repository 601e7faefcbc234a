#pragma once
// Screenshots as PNG files (libpng): 8-bit RGBA, the fastest level, no row filters.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 4 bytes per pixel (R, G, B, A)

    bool empty() const { return width <= 0 || height <= 0; }
};

class PngWriter {
public:
    // The PNG file's bytes; empty when the image is empty or inconsistent.
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // Writes the file; on failure logs why and returns false.
    static bool Write(const std::filesystem::path& file, const RgbaImage& image);
};

}  // namespace engine
