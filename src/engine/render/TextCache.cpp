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
// The text a new entry has room for: a node kept for later texts then takes
// most labels without growing.
constexpr std::size_t kTextRoom = 48;

// A node for a new entry of `map` with a text of `length`: a forgotten one,
// one whose text has room enough when there is one; else a new node, and
// then room in `spare` for every node there is.
template <class Map>
typename Map::node_type Take(Map& map, std::vector<typename Map::node_type>& spare, std::size_t length) {
    if (!spare.empty()) {
        auto roomy = std::find_if(spare.begin(), spare.end(),
                                  [length](const auto& node) { return std::get<0>(node.key()).capacity() >= length; });
        if (roomy != spare.end()) std::swap(*roomy, spare.back());
        typename Map::node_type node = std::move(spare.back());
        spare.pop_back();
        return node;
    }
    if (spare.capacity() <= map.size()) spare.reserve(2 * map.size() + 8);
    Map made;
    made.try_emplace({});
    typename Map::node_type node = made.extract(made.begin());
    std::get<0>(node.key()).reserve(std::max(length, kTextRoom));
    return node;
}

// Moves the entries not used since `frame` into spare, which has room for them.
template <class Map>
void Forget(Map& map, std::vector<typename Map::node_type>& spare, long long frame) {
    for (auto it = map.begin(); it != map.end();) {
        auto next = std::next(it);
        if (it->second.lastUsed < frame) spare.push_back(map.extract(it));
        it = next;
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer)
    : atlas_(renderer, kFirstAtlasWidth, kFirstAtlasHeight, kAtlasSize, "text", true) {
    ttfStarted_ = TTF_Init() == 0;  // counted: every TTF_Init has its TTF_Quit
    if (!ttfStarted_) Log::Error(std::string("Text: SDL_ttf did not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // Faces are closed before TTF_Quit, as a font cannot be closed once the library is down.
    for (Face& face : faces_) {
        if (face.font) TTF_CloseFont(face.font);
    }
    if (ttfStarted_) TTF_Quit();
}

int TextCache::RenderSize(float pixels) {
    int size = static_cast<int>(std::lround(pixels));
    if (size <= 32) return std::max(size, 4);
    // Rounds up to a multiple of four: 33 gives 36 and 45 gives 48, so up to 160 a large text is
    // only ever scaled down.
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
    Forget(sprites_, spareSprites_, frame_ + 1);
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
        // Copies the glyphs' alpha as it is; blending onto the clear surface would darken their
        // soft edges.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect at{kPadding, kPadding, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, padded, &at);
        AtlasSlot slot;
        // A full atlas is emptied and tried once more; a second failure leaves the slot invalid.
        if (!atlas_.Reserve(padded->w, padded->h, slot)) {
            StartOver();
            if (!atlas_.Reserve(padded->w, padded->h, slot)) slot = {};
        }
        if (slot.valid() && atlas_.Upload(slot, padded->pixels, padded->pitch)) {
            // The place given out leaves the padding off, so a quad covers just the glyphs.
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
    const SpriteLookup lookup{text, pixelSize, bold};
    auto it = sprites_.find(lookup);
    if (it == sprites_.end()) {
        Sprites::node_type node = Take(sprites_, spareSprites_, text.size());
        node.key() = lookup;  // into the string's room
        node.mapped().value = Render(std::get<0>(node.key()), pixelSize, bold);
        if (!node.mapped().value.valid()) {
            spareSprites_.push_back(std::move(node));
            return {};
        }
        it = sprites_.insert(std::move(node)).position;
    }
    it->second.lastUsed = frame_;
    return it->second.value;
}

std::span<const TextLine> TextCache::Lines(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    const LinesLookup lookup{text, pixelSize, bold, wrapWidth};
    auto it = lines_.find(lookup);
    if (it == lines_.end()) {
        LineBreaks::node_type node = Take(lines_, spareLines_, text.size());
        node.key() = lookup;
        // Small and plain enough for the function's own room: measuring asks the heap for nothing.
        auto measure = [this, pixelSize, bold](const std::string& s) { return MeasureWidth(s, pixelSize, bold); };
        TextLayout::Wrap(text, wrapWidth, measure, node.mapped().value);
        it = lines_.insert(std::move(node)).position;
    }
    it->second.lastUsed = frame_;
    return it->second.value.lines();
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
    Forget(sprites_, spareSprites_, frame_ - kKeepFrames);
    Forget(lines_, spareLines_, frame_ - kKeepFrames);
}

}  // namespace engine
