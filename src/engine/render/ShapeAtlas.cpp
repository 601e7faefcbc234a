#include "engine/render/ShapeAtlas.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The soft edge is a pixel wide, centred on the contour.
constexpr float kSoftEdge = 1;
// A quad covers whole texels: the shape, its band and its soft edge, rounded
// up. One transparent texel lies around it, which a renderer mapping a
// texel further than its triangles reads instead of a neighbour.
constexpr int kBorder = 1;

int QuadTexels(float across) { return static_cast<int>(std::ceil(across + kSoftEdge)); }
// Side of the white corner that plain shapes sample (texture coordinate 0, 0).
constexpr int kWhite = 4;

float SignedDistance(const ShapeMaskKey& shape, Vec2 p) {
    Vec2 half = shape.size / 2;
    if (shape.ellipse) {
        if (std::abs(half.x - half.y) < 1e-3f) return p.Length() - half.x;
        // A close estimate for ellipses: exact on the axes, within a fraction
        // of a pixel elsewhere for the proportions sprites have.
        float k0 = Vec2{p.x / half.x, p.y / half.y}.Length();
        float k1 = Vec2{p.x / (half.x * half.x), p.y / (half.y * half.y)}.Length();
        if (k1 < 1e-6f) return -std::min(half.x, half.y);
        return k0 * (k0 - 1) / k1;
    }
    float r = std::clamp(shape.radius, 0.0f, std::min(half.x, half.y));
    Vec2 q{std::abs(p.x) - half.x + r, std::abs(p.y) - half.y + r};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// How far stretching a mask to a shape of another size may move its contour,
// in pixels. The quad's extent puts the straight edges where they belong; a
// corner of radius r stretched by a fraction e moves by at most 0.3 r e, and
// a band's width changes by its width times e.
constexpr float kStretchError = 0.25f;
// The most a mask is stretched, so that its soft edge stays near a pixel wide.
constexpr float kMostStretch = 0.25f;

// The ratio of neighbouring mask sizes, as a logarithm: one mask serves every
// size within its stretch. Large corners need close sizes, small ones share a
// mask among many: what a crowd of sprites samples stays few masks, small
// enough for the caches, which a software GPU pays for with every pixel.
float SizeStep(float radius, float band) {
    float e = std::min(kMostStretch, kStretchError / (0.3f * radius + band / 2));
    return std::log((1 + e) / (1 - e));
}

int SizeIndex(float pixels, float step) { return static_cast<int>(std::lround(std::log(std::max(pixels, 1.0f)) / step)); }

float SizeOf(int index, float step) { return std::exp(static_cast<float>(index) * step); }

float WholePixels(float pixels) { return std::max(1.0f, std::round(pixels)); }

int HalfPixels(float pixels) { return std::max(0, static_cast<int>(std::lround(pixels * 2))); }

}  // namespace

ShapeAtlas::ShapeAtlas(SDL_Renderer* renderer) : atlas_(renderer, kFirstSize, kFirstSize, kLargestSize, "shape", false) {
    masks_.reserve(kMasksAtStart);
    MakeFixed();
}

// The white corner at texture coordinate 0, 0, where plain shapes sample;
// then the discs, largest first, so that they share as few shelves as they can.
void ShapeAtlas::MakeFixed() {
    discs_.clear();
    AtlasSlot white;
    if (!atlas_.Reserve(kWhite, kWhite, white)) return;
    pixels_.assign(kWhite * kWhite, 0xffffffffu);
    atlas_.Upload(white, pixels_.data(), kWhite * 4);
    for (int diameter = kLargestDisc; diameter >= kSmallestDisc; diameter /= 2) {
        int side = QuadTexels(static_cast<float>(diameter)) + 2 * kBorder;
        AtlasSlot slot;
        if (!atlas_.Reserve(side, side, slot)) return;
        auto d = static_cast<float>(diameter);
        const ShapeMaskKey disc{{d, d}, 0, 0, true};
        FillPixels(disc, side, side);
        discs_.insert(discs_.begin(), Upload(slot, disc));
    }
    atlas_.KeepPlaced();
}

ShapeMask ShapeAtlas::Disc(float pixels) const {
    if (discs_.empty()) return {};
    std::size_t i = 0;
    for (float d = kSmallestDisc; d < pixels && i + 1 < discs_.size(); d *= 2) ++i;
    return discs_[i];
}

float ShapeAtlas::Coverage(const ShapeMaskKey& shape, Vec2 point) {
    float d = SignedDistance(shape, point);
    if (shape.band > 0) d = std::abs(d) - shape.band / 2;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Ellipses stay ellipses when stretched: only a band's width limits their step.
ShapeAtlas::Key ShapeAtlas::Quantised(const ShapeMaskKey& shape) {
    float radius = shape.ellipse ? 0 : std::clamp(shape.radius, 0.0f, std::min(shape.size.x, shape.size.y) / 2);
    int halfRadius = HalfPixels(radius), halfBand = HalfPixels(shape.band);
    float step = SizeStep(static_cast<float>(halfRadius) / 2, static_cast<float>(halfBand) / 2);
    return {SizeIndex(shape.size.x, step), SizeIndex(shape.size.y, step), halfRadius, halfBand, shape.ellipse};
}

ShapeMaskKey ShapeAtlas::Drawn(const ShapeMaskKey& wanted) {
    auto [x, y, halfRadius, halfBand, ellipse] = Quantised(wanted);
    float radius = static_cast<float>(halfRadius) / 2, band = static_cast<float>(halfBand) / 2;
    float step = SizeStep(radius, band);
    return {{WholePixels(SizeOf(x, step)), WholePixels(SizeOf(y, step))}, radius, band, ellipse};
}

void ShapeAtlas::FillPixels(const ShapeMaskKey& shape, int width, int height) {
    pixels_.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f - width / 2.0f, static_cast<float>(y) + 0.5f - height / 2.0f};
            auto alpha = static_cast<std::uint32_t>(std::lround(Coverage(shape, p) * 255));
            pixels_[static_cast<std::size_t>(y * width + x)] = alpha << 24 | 0xffffffu;
        }
    }
}

// The quad covers the shape, its band and the outer half of its soft edge,
// rounded up to whole texels: the texels past that are transparent, and a
// pixel there would only be blended to nothing.
ShapeMask ShapeAtlas::Upload(const AtlasSlot& slot, const ShapeMaskKey& shape) {
    if (!atlas_.Upload(slot, pixels_.data(), slot.width * 4)) return {};
    auto w = static_cast<float>(slot.width - 2 * kBorder), h = static_cast<float>(slot.height - 2 * kBorder);
    return {{atlas_.U(slot.x + kBorder), atlas_.V(slot.y + kBorder)},
            {atlas_.U(slot.x + slot.width - kBorder), atlas_.V(slot.y + slot.height - kBorder)},
            {w / shape.size.x, h / shape.size.y},
            true};
}

ShapeMask ShapeAtlas::Render(const ShapeMaskKey& wanted) {
    ShapeMaskKey shape = Drawn(wanted);
    int width = QuadTexels(shape.size.x + shape.band) + 2 * kBorder;
    int height = QuadTexels(shape.size.y + shape.band) + 2 * kBorder;
    AtlasSlot slot;
    if (!atlas_.Reserve(width, height, slot)) {
        if (beforeStartOver_) beforeStartOver_();
        masks_.clear();
        if (atlas_.Empty()) MakeFixed();
        if (!atlas_.Reserve(width, height, slot)) return {};
    }
    FillPixels(shape, width, height);
    return Upload(slot, shape);
}

std::vector<ShapeAtlas::Kept>::iterator ShapeAtlas::Find(const Key& key) {
    return std::lower_bound(masks_.begin(), masks_.end(), key,
                            [](const Kept& kept, const Key& wanted) { return kept.key < wanted; });
}

ShapeMask ShapeAtlas::Get(const ShapeMaskKey& shape) {
    if (!atlas_.texture()) return {};
    Key key = Quantised(shape);
    auto it = Find(key);
    if (it == masks_.end() || it->key != key) {
        ShapeMask made = Render(shape);  // may start the atlas over, forgetting every mask
        if (!made.valid) return {};
        it = masks_.insert(Find(key), Kept{key, made, frame_});
    }
    it->lastUsed = frame_;
    return it->mask;
}

void ShapeAtlas::EndFrame() {
    ++frame_;
    std::erase_if(masks_, [this](const Kept& kept) { return frame_ - kept.lastUsed > kKeepFrames; });
}

}  // namespace engine
