#include "engine/render/AtlasTexture.hpp"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace engine {

AtlasTexture::AtlasTexture(SDL_Renderer* renderer, int side, int largest, std::string what, bool filtered)
    : renderer_(renderer), what_(std::move(what)), scaleMode_(filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    largest_ = largest;
    if (info.max_texture_width > 0) largest_ = std::min(largest_, info.max_texture_width);
    if (info.max_texture_height > 0) largest_ = std::min(largest_, info.max_texture_height);
    Make(std::min(side, largest_));
}

AtlasTexture::~AtlasTexture() { SDL_DestroyTexture(texture_); }

bool AtlasTexture::Make(int side) {
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!made) {
        Log::Error("Cannot make the " + what_ + " atlas: " + SDL_GetError());
        return false;
    }
    SDL_DestroyTexture(texture_);
    texture_ = made;
    side_ = side;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, scaleMode_);
    keptRows_ = shelfY_ = shelfHeight_ = cursorX_ = 0;
    return true;
}

bool AtlasTexture::Reserve(int width, int height, AtlasSlot& out) {
    if (!texture_ || width > side_ || height > side_) return false;
    if (cursorX_ + width > side_) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + height > side_) return false;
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
    if (side_ < largest_ && Make(std::min(side_ * 2, largest_))) return true;
    cursorX_ = 0;
    shelfY_ = keptRows_;
    shelfHeight_ = 0;
    return false;
}

}  // namespace engine
