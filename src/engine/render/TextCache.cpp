#include "engine/render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

int WrapAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfStarted_ = TTF_Init() == 0;  // counted: every TTF_Init has its TTF_Quit
    if (!ttfStarted_) Log::Error(std::string("Text: SDL_ttf did not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font.font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    if (!ttfStarted_) return nullptr;
    auto key = std::pair(std::clamp(pixelSize, 4, 256), bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, key.first);
        if (!font) {
            if (!fontMissingLogged_) Log::Error(std::string("Text: cannot open the DejaVu fonts: ") + TTF_GetError());
            fontMissingLogged_ = true;
            return nullptr;
        }
        it = fonts_.emplace(key, FontEntry{font, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.font;
}

TextTexture TextCache::Render(const std::string& text, const TextStyle& style) {
    TTF_Font* font = Font(style.pixelSize, style.bold);
    if (!font) return {};
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, WrapAlign(style.align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                          static_cast<Uint32>(std::max(style.wrapWidth, 0)));
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    TextTexture out{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture ? out : TextTexture{};
}

TextTexture TextCache::Get(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    Key key{text, style.pixelSize, style.bold, style.wrapWidth, static_cast<int>(style.align)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TextTexture made = Render(text, style);
        if (!made.texture) return {};
        it = entries_.emplace(std::move(key), Entry{made, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

int TextCache::MeasureWidth(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) {
        if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
        SDL_DestroyTexture(item.second.texture.texture);
        return true;
    });
    std::erase_if(fonts_, [this](const auto& item) {
        if (frame_ - item.second.lastUsed <= kKeepFrames * 10) return false;
        TTF_CloseFont(item.second.font);
        return true;
    });
}

}  // namespace engine
