#include "engine/render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/FontLookup.hpp"

namespace engine {
namespace {

// Transparent pixels around each entry, so that filtering a scaled text
// never picks up its neighbour.
constexpr int kPadding = 1;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer)
    : atlas_(renderer, kFirstAtlasWidth, kFirstAtlasHeight, kAtlasSize, "text", true) {
    ttfStarted_ = TTF_Init() == 0;  // counted: every TTF_Init has its TTF_Quit
    if (!ttfStarted_) Log::Error(std::string("Text: SDL_ttf did not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (Face& face : faces_) {
        if (face.font) TTF_CloseFont(face.font);
    }
    if (ttfStarted_) TTF_Quit();
}

int TextCache::RenderSize(float pixels) {
    int size = static_cast<int>(std::lround(pixels));
    if (size <= 32) return std::max(size, 4);
    return std::min((size + 3) / 4 * 4, 160);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    if (!ttfStarted_) return nullptr;
    int size = std::clamp(pixelSize, 4, 256);
    Face& face = faces_[bold ? 1 : 0];
    if (!face.font) {
        face.font = OpenFace(bold, size);
        if (!face.font) return nullptr;
        face.pixelSize = size;
    }
    if (face.pixelSize != size) {
        if (TTF_SetFontSize(face.font, size) != 0) return nullptr;
        face.pixelSize = size;
    }
    return face.font;
}

TTF_Font* TextCache::OpenFace(bool bold, int size) {
    if (fontMissing_) return nullptr;
    const std::string file = FontLookup::Find(bold);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!font) {
        Log::Error(file.empty() ? FontLookup::MissingMessage()
                                : "Text: cannot open the font " + file + ": " + TTF_GetError());
        fontMissing_ = true;
    }
    return font;
}

void TextCache::StartOver() {
    sprites_.clear();
    atlas_.Empty();
}

TextSprite TextCache::Render(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || !atlas_.texture()) return {};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return {};
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * kPadding, glyphs->h + 2 * kPadding, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    TextSprite out;
    if (padded) {
        SDL_FillRect(padded, nullptr, 0);
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect at{kPadding, kPadding, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, padded, &at);
        AtlasSlot slot;
        if (!atlas_.Reserve(padded->w, padded->h, slot)) {
            StartOver();
            if (!atlas_.Reserve(padded->w, padded->h, slot)) slot = {};
        }
        if (slot.valid() && atlas_.Upload(slot, padded->pixels, padded->pitch)) {
            out = {slot.x + kPadding, slot.y + kPadding, glyphs->w, glyphs->h};
        }
        SDL_FreeSurface(padded);
    }
    SDL_FreeSurface(glyphs);
    return out;
}

bool TextCache::Missing(std::string_view text, int pixelSize, bool bold) const {
    return !text.empty() && !sprites_.contains(SpriteLookup{text, pixelSize, bold});
}

TextSprite TextCache::Get(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return {};
    auto it = sprites_.find(SpriteLookup{text, pixelSize, bold});
    if (it == sprites_.end()) {
        SpriteKey key{std::string(text), pixelSize, bold};
        TextSprite made = Render(std::get<0>(key), pixelSize, bold);
        if (!made.valid()) return {};
        it = sprites_.emplace(std::move(key), Kept<TextSprite>{made, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.value;
}

const std::vector<TextLine>& TextCache::Lines(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    auto it = lines_.find(LinesLookup{text, pixelSize, bold, wrapWidth});
    if (it == lines_.end()) {
        LinesKey key{std::string(text), pixelSize, bold, wrapWidth};
        auto measure = [&](const std::string& s) { return MeasureWidth(s, pixelSize, bold); };
        std::vector<TextLine> wrapped = TextLayout::Wrap(std::get<0>(key), wrapWidth, measure);
        it = lines_.emplace(std::move(key), Kept<std::vector<TextLine>>{std::move(wrapped), frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.value;
}

int TextCache::MeasureWidth(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Asked for every text drawn: kept, as setting the face's size each time
// would empty SDL_ttf's glyph cache whenever texts of two sizes alternate.
int TextCache::LineHeight(int pixelSize, bool bold) {
    const auto key = std::pair(pixelSize, bold);
    if (auto it = lineSkips_.find(key); it != lineSkips_.end()) return it->second;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return pixelSize;
    return lineSkips_.emplace(key, TTF_FontLineSkip(font)).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    auto stale = [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; };
    std::erase_if(sprites_, stale);
    std::erase_if(lines_, stale);
}

}  // namespace engine
