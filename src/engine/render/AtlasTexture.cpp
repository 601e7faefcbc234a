/*
 * Packs small images into one SDL texture and hands out their places and texture coordinates.
 * Reserve picks a slot on the current shelf and Upload copies pixels into it. When Reserve finds
 * no room, Empty grows the atlas or restarts it, after which earlier slots are stale, except those
 * in kept rows after a restart.
 */
#include "engine/render/AtlasTexture.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// The coordinate of texel edge `at` in `size` texels, raised by the float
// steps it takes for at * size to truncate to `at` again.
float EdgeCoordinate(int at, int size) {
    auto texels = static_cast<float>(size);
    float u = static_cast<float>(at) / texels;
    while (static_cast<int>(u * texels) < at) u = std::nextafter(u, 2.0f);
    return u;
}

}  // namespace

AtlasTexture::AtlasTexture(SDL_Renderer* renderer, int width, int height, int largest, std::string what,
                           bool filtered)
    : renderer_(renderer), what_(std::move(what)), scaleMode_(filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    largest_ = largest;
    if (info.max_texture_width > 0) largest_ = std::min(largest_, info.max_texture_width - kRowPadding);
    if (info.max_texture_height > 0) largest_ = std::min(largest_, info.max_texture_height);
    width = std::min(width, largest_);
    // Height never exceeds width, which Empty relies on to grow the height first and then double
    // the square.
    Make(width, std::min(height, width));
}

AtlasTexture::~AtlasTexture() { SDL_DestroyTexture(texture_); }

bool AtlasTexture::Make(int width, int height) {
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width + kRowPadding,
                                      height);
    if (!made) {
        Log::Error("Cannot make the " + what_ + " atlas: " + SDL_GetError());
        return false;
    }
    // The old texture goes only once its replacement exists, so a failed creation leaves the atlas
    // and its slots usable.
    SDL_DestroyTexture(texture_);
    texture_ = made;
    width_ = width;
    height_ = height;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, scaleMode_);
    keptRows_ = shelfY_ = shelfHeight_ = cursorX_ = 0;
    return true;
}

// The padding counts in the divisor: at a placed width of 1024, x = 512 gives about 512 / 1040.
float AtlasTexture::U(int x) const { return EdgeCoordinate(x, width_ + kRowPadding); }

float AtlasTexture::V(int y) const { return EdgeCoordinate(y, height_); }

bool AtlasTexture::Reserve(int width, int height, AtlasSlot& out) {
    if (!texture_ || width > width_ || height > height_) return false;
    if (cursorX_ + width > width_) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + height > height_) return false;
    out = {cursorX_, shelfY_, width, height};
    cursorX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

bool AtlasTexture::Upload(const AtlasSlot& slot, const void* pixels, int pitch) {
    SDL_Rect region{slot.x, slot.y, slot.width, slot.height};
    return texture_ && SDL_UpdateTexture(texture_, &region, pixels, pitch) == 0;
}

bool AtlasTexture::Empty() {
    // A 256 by 64 atlas becomes 256 by 128, then 256 by 256, then 512 by 512 if largest_ allows.
    if (height_ < width_ && Make(width_, std::min(height_ * 2, width_))) return true;
    if (width_ < largest_) {
        int side = std::min(width_ * 2, largest_);
        if (Make(side, side)) return true;
    }
    // Reached at the largest size or when Make failed: the texture stays, and new entries
    // overwrite the rows from keptRows_ down.
    cursorX_ = 0;
    shelfY_ = keptRows_;
    shelfHeight_ = 0;
    return false;
}

}  // namespace engine
