#pragma once
// Texts rendered once and kept in one atlas texture while they stay on
// screen, and the line breaks of wrapped texts (a measurement per word). One
// texture for every text lets consecutive texts share one draw and spares
// the texture switches that a software GPU pays most for. The glyphs are
// white; vertex colours tint them, so a fading or recoloured text keeps its
// place. Entries not used for a while are forgotten, and a full atlas starts
// over (see AtlasTexture). Each style has one font face, set to the size
// asked for: a face holds the font's tables (near 200 KB for these fonts), and
// the sizes can share them; changing the size empties SDL_ttf's glyph cache,
// but a text is rendered once into the atlas. The font files come from
// fontconfig (FontLookup).
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/AtlasTexture.hpp"
#include "engine/render/TextLayout.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Where a rendered text lies in the atlas, in pixels.
using TextSprite = AtlasSlot;

class TextCache {
public:
    // A text not used for this many frames is forgotten.
    static constexpr long long kKeepFrames = 90;
    // The atlas starts as a strip as wide as a long line and a few lines
    // high (the menu's texts fill two thirds of it), and grows when full up
    // to the largest size.
    static constexpr int kFirstAtlasWidth = 1024;
    static constexpr int kFirstAtlasHeight = 256;
    static constexpr int kAtlasSize = 2048;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The font size to render a text of this pixel height at: exact for
    // small texts, in steps for large ones (then drawn scaled), so that a
    // zooming camera does not make an entry for every size in between.
    static int RenderSize(float pixels);

    // The atlas texture; null when it could not be made.
    SDL_Texture* atlas() const { return atlas_.texture(); }
    // Its placement and texture coordinates.
    const AtlasTexture& atlasSheet() const { return atlas_; }

    // One line of text in the atlas; invalid when it cannot be made (no
    // font, empty, larger than the atlas). Making an entry may start the
    // atlas over, so draw what uses older entries before asking: see
    // DrawBatch.
    TextSprite Get(std::string_view text, int pixelSize, bool bold);
    // True when Get would have to render the text first.
    bool Missing(std::string_view text, int pixelSize, bool bold) const;
    // The lines of a wrapped text, valid until EndFrame.
    std::span<const TextLine> Lines(std::string_view text, int pixelSize, bool bold, int wrapWidth);
    int MeasureWidth(const std::string& text, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    // Ends a frame: forgets what has not been used lately.
    void EndFrame();
    std::size_t size() const { return sprites_.size(); }

private:
    template <class T>
    struct Kept {
        T value;
        long long lastUsed = 0;
    };
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    using SpriteKey = std::tuple<std::string, int, bool>;
    using LinesKey = std::tuple<std::string, int, bool, int>;
    // Looking a text up takes no copy of it: the maps compare these with their keys.
    using SpriteLookup = std::tuple<std::string_view, int, bool>;
    using LinesLookup = std::tuple<std::string_view, int, bool, int>;
    static SpriteLookup AsView(const SpriteKey& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k)}; }
    static LinesLookup AsView(const LinesKey& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)}; }
    static const SpriteLookup& AsView(const SpriteLookup& k) { return k; }
    static const LinesLookup& AsView(const LinesLookup& k) { return k; }
    // Keys and lookups ordered alike, as views. std::less<> would compare a
    // key with a lookup through the tuples' mixed comparison, which clang 14
    // does not resolve in libstdc++ 12.
    struct ByView {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return AsView(a) < AsView(b);
        }
    };

    TTF_Font* Font(int pixelSize, bool bold);
    // Opens a style's face (see FontLookup); a failure is logged once and
    // not tried again, so a machine without the font does not search per text.
    TTF_Font* OpenFace(bool bold, int size);
    TextSprite Render(const std::string& text, int pixelSize, bool bold);
    void StartOver();
    using Sprites = std::map<SpriteKey, Kept<TextSprite>, ByView>;
    using LineBreaks = std::map<LinesKey, Kept<TextLines>, ByView>;

    AtlasTexture atlas_;
    bool ttfStarted_ = false;
    bool fontMissing_ = false;
    long long frame_ = 0;
    Sprites sprites_;
    LineBreaks lines_;
    // The nodes of forgotten entries, with the room of their strings, for
    // the next texts: a label that changes now and then allocates nothing.
    std::vector<Sprites::node_type> spareSprites_;
    std::vector<LineBreaks::node_type> spareLines_;
    std::array<Face, 2> faces_;  // regular, bold
    std::map<std::pair<int, bool>, int> lineSkips_;  // by pixel size and boldness
};

}  // namespace engine
