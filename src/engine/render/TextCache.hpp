#pragma once
// Texts rendered once to textures and reused while they stay on screen, and
// the line breaks of wrapped texts, which cost a measurement per word. The
// glyphs are white; the draw call colours them, so a fading or recoloured
// text keeps its texture. Entries not used for a while are freed.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/TextLayout.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // A text not used for this many frames gives its texture back.
    static constexpr long long kKeepFrames = 90;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The font size to render a text of this pixel height at: exact for
    // small texts, in steps for large ones (then drawn scaled), so that a
    // zooming camera does not make a texture for every size in between.
    static int RenderSize(float pixels);

    // One line of text; a null texture when it cannot be made (no font, empty).
    TextTexture Get(const std::string& text, int pixelSize, bool bold);
    const std::vector<TextLine>& Lines(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    int MeasureWidth(const std::string& text, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    // Ends a frame: frees what has not been used lately.
    void EndFrame();
    std::size_t size() const { return textures_.size(); }

private:
    template <class T>
    struct Kept {
        T value;
        long long lastUsed = 0;
    };
    using TextureKey = std::tuple<std::string, int, bool>;
    using LinesKey = std::tuple<std::string, int, bool, int>;

    TTF_Font* Font(int pixelSize, bool bold);
    TextTexture Render(const std::string& text, int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    bool fontMissingLogged_ = false;
    long long frame_ = 0;
    std::map<TextureKey, Kept<TextTexture>> textures_;
    std::map<LinesKey, Kept<std::vector<TextLine>>> lines_;
    std::map<std::pair<int, bool>, Kept<TTF_Font*>> fonts_;
};

}  // namespace engine
