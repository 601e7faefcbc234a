#include "scenes/AppIcon.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Math.hpp"

namespace {

// Rectangles (with corner radius) and circles in the SVG's 256-unit square,
// painted in order inside the tile, as the SVG's clip path does.
struct Part {
    enum Kind { Box, Disc } kind;
    float x, y, w, h, radius;  // Disc: centre x, y and radius
    unsigned rgb;
};

constexpr Part kTile{Part::Box, 8, 8, 240, 240, 48, 0x1b2340};
constexpr std::array kParts{
    Part{Part::Disc, 176, 72, 0, 0, 38, 0xf4e3a1},   // moon
    Part{Part::Disc, 194, 60, 0, 0, 32, 0x1b2340},   // night biting the crescent
    Part{Part::Disc, 60, 58, 0, 0, 5, 0xdfe6ff},     // stars
    Part{Part::Disc, 104, 40, 0, 0, 3.5f, 0xdfe6ff},
    Part{Part::Disc, 40, 118, 0, 0, 3.5f, 0xdfe6ff},
    Part{Part::Box, 76, 112, 104, 104, 0, 0x6b7390},  // keep
    Part{Part::Box, 76, 90, 22, 26, 0, 0x6b7390},     // battlements
    Part{Part::Box, 117, 90, 22, 26, 0, 0x6b7390},
    Part{Part::Box, 158, 90, 22, 26, 0, 0x6b7390},
    Part{Part::Box, 118, 130, 20, 28, 10, 0xffd36b},  // lit window
    Part{Part::Box, 110, 172, 36, 60, 18, 0x2b2f44},  // gate
    Part{Part::Box, 0, 206, 256, 50, 0, 0x2e4a3a},    // ground
};

bool Inside(const Part& p, float x, float y) {
    if (p.kind == Part::Disc) return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) <= p.radius * p.radius;
    if (x < p.x || y < p.y || x > p.x + p.w || y > p.y + p.h) return false;
    // Outside a corner's quarter circle only near the corners.
    const float cx = std::clamp(x, p.x + p.radius, p.x + p.w - p.radius);
    const float cy = std::clamp(y, p.y + p.radius, p.y + p.h - p.radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= p.radius * p.radius;
}

// The colour of one point of the square; alpha 0 outside the tile.
engine::Color ColourAt(float x, float y) {
    if (!Inside(kTile, x, y)) return engine::Color::Clear();
    unsigned rgb = kTile.rgb;
    for (const Part& part : kParts) {
        if (Inside(part, x, y)) rgb = part.rgb;
    }
    return engine::Color::Hex(rgb);
}

}  // namespace

engine::RgbaImage AppIcon::Draw(int size) {
    // Samples per pixel side: edges are smooth at 16 px as at 256.
    constexpr int kSamples = 4;
    engine::RgbaImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float unit = 256.0f / static_cast<float>(size * kSamples);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied sums
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const engine::Color c = ColourAt((px * kSamples + sx + 0.5f) * unit, (py * kSamples + sy + 0.5f) * unit);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            out[0] = a > 0 ? byte(r / a) : 0;
            out[1] = a > 0 ? byte(g / a) : 0;
            out[2] = a > 0 ? byte(b / a) : 0;
            out[3] = byte(a / (kSamples * kSamples));
        }
    }
    return image;
}
