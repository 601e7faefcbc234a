#pragma once
// Texts rendered once to textures and reused while they stay on screen. The
// glyphs are white; the draw call colours them, so a fading or recoloured
// text keeps its texture. Entries not drawn for a while are freed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0: one line per line break
    TextAlign align = TextAlign::Left;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // A text not drawn for this many frames gives its texture back.
    static constexpr long long kKeepFrames = 90;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for the text; null texture when it cannot be made (no
    // font, an empty text).
    TextTexture Get(const std::string& text, const TextStyle& style);
    // Width in pixels of one line of text; 0 without a font.
    int MeasureWidth(const std::string& text, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    // Ends a frame: frees what has not been used lately.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TextTexture texture;
        long long lastUsed = 0;
    };
    struct FontEntry {
        TTF_Font* font = nullptr;
        long long lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, bool, int, int>;

    TTF_Font* Font(int pixelSize, bool bold);
    TextTexture Render(const std::string& text, const TextStyle& style);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    bool fontMissingLogged_ = false;
    long long frame_ = 0;
    std::map<Key, Entry> entries_;
    std::map<std::pair<int, bool>, FontEntry> fonts_;
};

}  // namespace engine
