#pragma once
// Masks of the round shapes in one texture, so that a circle, a rounded
// rectangle or an outline band is one textured quad instead of a fan of
// dozens of triangles. The masks are white with the shape's coverage in
// alpha (antialiased edges); vertex colours tint them. Made at start: a white
// corner that plain shapes sample when they share a run with masks, and
// discs of 16 to 256 pixels, each circle or ellipse scaled from the smallest
// one at least its size. The atlas is sampled without filtering, which a
// software GPU does at a fraction of the cost: masks are drawn near their own
// size, and their edges are soft already. Rounded
// rectangles and bands depend on their proportions, so each is rendered when
// first drawn and forgotten when no longer used, like texts; one mask serves
// the sizes it can be stretched to without visibly bending its corners.
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/render/AtlasTexture.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A mask in the atlas. `extent` is the quad's size over the shape's own size
// on each axis: the quad reaches past the shape by the band and the outer
// half of the soft edge.
struct ShapeMask {
    Vec2 uv0;
    Vec2 uv1;
    Vec2 extent{1, 1};
    bool valid = false;
};

// What a rendered mask shows, in window pixels: a rounded rectangle of
// `size` with corner `radius` (an ellipse when `ellipse`), filled when `band`
// is 0, else a band of that width centred on its edge.
struct ShapeMaskKey {
    Vec2 size;
    float radius = 0;
    float band = 0;
    bool ellipse = false;
};

class ShapeAtlas {
public:
    // The atlas starts at the first size and grows up to the second when full.
    static constexpr int kFirstSize = 512;
    static constexpr int kLargestSize = 2048;
    static constexpr int kSmallestDisc = 16;
    static constexpr int kLargestDisc = 256;
    static constexpr long long kKeepFrames = 90;
    // Room for the masks a busy scene keeps at once, made at start.
    static constexpr std::size_t kMasksAtStart = 512;

    explicit ShapeAtlas(SDL_Renderer* renderer);
    ShapeAtlas(const ShapeAtlas&) = delete;
    ShapeAtlas& operator=(const ShapeAtlas&) = delete;

    // Null when the texture could not be made: then nothing is drawn from it.
    SDL_Texture* texture() const { return atlas_.texture(); }
    // Runs before the atlas starts over, while older masks are still in place.
    void SetBeforeStartOver(std::function<void()> flush) { beforeStartOver_ = std::move(flush); }

    // The disc to draw a circle or ellipse of this largest diameter in pixels from.
    ShapeMask Disc(float pixels) const;
    // The mask for a shape of this size in pixels, made for a size near it
    // (see Drawn); the quad's extent makes up for the difference.
    ShapeMask Get(const ShapeMaskKey& shape);
    void EndFrame();
    std::size_t size() const { return masks_.size(); }

    // The coverage (0..1) of a shape at a point relative to its centre, in pixels.
    static float Coverage(const ShapeMaskKey& shape, Vec2 point);
    // The shape the mask for `shape` shows, stretched to it when drawn: sizes
    // in steps that keep the stretched contour within a quarter pixel of the
    // wanted one, the radius clamped to the shape and both radius and band
    // in half pixels.
    static ShapeMaskKey Drawn(const ShapeMaskKey& shape);

private:
    using Key = std::tuple<int, int, int, int, bool>;
    struct Kept {
        Key key;
        ShapeMask mask;
        long long lastUsed = 0;
    };

    static Key Quantised(const ShapeMaskKey& shape);
    // The shape centred in a mask of this many pixels, into pixels_.
    void FillPixels(const ShapeMaskKey& shape, int width, int height);
    // Uploads pixels_, which show this shape centred in the slot.
    ShapeMask Upload(const AtlasSlot& slot, const ShapeMaskKey& shape);
    ShapeMask Render(const ShapeMaskKey& shape);
    std::vector<Kept>::iterator Find(const Key& key);
    // The white corner and the discs, on every new texture.
    void MakeFixed();

    AtlasTexture atlas_;
    std::function<void()> beforeStartOver_;
    std::vector<ShapeMask> discs_;  // kSmallestDisc, twice that, ... kLargestDisc
    long long frame_ = 0;
    // Sorted by key. Sizes that come and go (a bar shrinking, a pulse) make
    // and forget masks all the time: a forgotten one's room serves the next.
    std::vector<Kept> masks_;
    std::vector<std::uint32_t> pixels_;  // the mask being made, kept for its room
};

}  // namespace engine
