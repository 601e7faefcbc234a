#pragma once
// A texture that many small images share, placed in shelves: rows filled
// left to right, a new row below the tallest entry of the last one. It starts
// small, grows in height until it is square, then doubles up to the largest
// size the GPU takes; full at that size, it starts over below the rows kept
// for good. Nothing is freed one by one. The GPU clears every texel of a new
// texture, so start-up pays only for the short first one, and a scene with
// few texts never holds the large one.
//
// Each row of texels is a few texels longer than the width placed in it. Rows
// a power of two bytes long fall into a few sets of the processor's cache, and
// SDL's software renderer, which walks a turned image down its rows, would
// miss the cache at nearly every pixel.
#include <string>

#include <SDL.h>

namespace engine {

struct AtlasSlot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool valid() const { return width > 0 && height > 0; }
};

class AtlasTexture {
public:
    // 64 bytes: a row of a power-of-two width becomes an odd number of cache lines.
    static constexpr int kRowPadding = 16;

    // `what` names the atlas in the log when a texture cannot be made;
    // `filtered` samples it smoothly when scaled, else takes the nearest texel.
    // `width` by `height` at first (height at most width), at most `largest` square.
    AtlasTexture(SDL_Renderer* renderer, int width, int height, int largest, std::string what, bool filtered);
    ~AtlasTexture();
    AtlasTexture(const AtlasTexture&) = delete;
    AtlasTexture& operator=(const AtlasTexture&) = delete;

    // Null when no texture could be made.
    SDL_Texture* texture() const { return texture_; }
    // The placed width; the texture is kRowPadding texels wider.
    int width() const { return width_; }
    int height() const { return height_; }
    // The texture coordinates of a texel's left and top edges. SDL's software
    // renderer truncates a coordinate times the texture's size to a texel, and
    // the nearest float to x / width can fall just short of x.
    float U(int x) const;
    float V(int y) const;

    // False when there is no room left for the rectangle (see Empty).
    bool Reserve(int width, int height, AtlasSlot& out);
    bool Upload(const AtlasSlot& slot, const void* pixels, int pitch);
    // Makes room: a texture twice as high (or, once square, twice the size),
    // or at the largest size the same one from the kept rows down. Every entry not kept is gone. True when
    // the texture is new: then nothing is kept either, and texture() changed.
    bool Empty();
    // Everything placed so far stays when the atlas starts over.
    void KeepPlaced() { keptRows_ = shelfY_ + shelfHeight_; }

private:
    bool Make(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::string what_;
    SDL_ScaleMode scaleMode_;
    int width_ = 0;
    int height_ = 0;
    int largest_ = 0;
    int keptRows_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
};

}  // namespace engine
