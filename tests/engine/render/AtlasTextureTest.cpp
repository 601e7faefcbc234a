// The atlases on SDL's software renderer drawing into a surface: no window,
// no display needed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "engine/render/AtlasTexture.hpp"
#include "engine/render/DrawBatch.hpp"
#include "engine/render/FontLookup.hpp"
#include "engine/render/SurfaceFixture.hpp"
#include "engine/render/TextCache.hpp"

using namespace engine;

namespace {

class Atlas : public SurfaceFixture {
protected:
    // Lit pixels (any channel above half) inside and outside a rectangle.
    std::pair<int, int> LitInsideAndOutside(const SDL_Rect& box) const {
        std::vector<Uint32> pixels(kWidth * kHeight);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if ((pixels[static_cast<std::size_t>(y * kWidth + x)] & 0x808080u) == 0) continue;
                SDL_Point p{x, y};
                (SDL_PointInRect(&p, &box) ? inside : outside)++;
            }
        }
        return {inside, outside};
    }

};

// A strip grows in height until it is square, then doubles up to the
// largest size, then starts over in place.
TEST_F(Atlas, GrowsInHeightThenInBothSidesThenStartsOver) {
    AtlasTexture atlas(renderer, 64, 16, 128, "test", false);
    ASSERT_NE(atlas.texture(), nullptr);
    struct Step {
        int width, height;
        bool newTexture;
    };
    const Step steps[] = {{64, 32, true}, {64, 64, true}, {128, 128, true}, {128, 128, false}, {128, 128, false}};
    for (const Step& step : steps) {
        AtlasSlot slot;
        while (atlas.Reserve(16, 16, slot)) {
        }
        SDL_Texture* before = atlas.texture();
        EXPECT_EQ(atlas.Empty(), step.newTexture) << step.width << "x" << step.height;
        EXPECT_EQ(atlas.width(), step.width);
        EXPECT_EQ(atlas.height(), step.height);
        EXPECT_EQ(atlas.texture() != before, step.newTexture);
        int w = 0, h = 0;
        SDL_QueryTexture(atlas.texture(), nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, step.width + AtlasTexture::kRowPadding);
        EXPECT_EQ(h, step.height);
    }
}

// SDL's software renderer takes a texture coordinate times the texture's size,
// truncated, as the texel: every texel edge must come back to its own texel,
// also in sizes where the nearest float to x / size falls short (13 / 22).
TEST_F(Atlas, TexelEdgesComeBackToTheirOwnTexels) {
    for (int side : {6, 22, 64, 512, 1024, 2048}) {
        AtlasTexture atlas(renderer, side, side, side, "test", false);
        ASSERT_NE(atlas.texture(), nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(atlas.texture(), nullptr, nullptr, &w, &h);
        for (int x = 0; x <= atlas.width(); ++x) {
            ASSERT_EQ(static_cast<int>(atlas.U(x) * static_cast<float>(w)), x) << x << " of " << w;
            ASSERT_NEAR(atlas.U(x) * static_cast<float>(w), static_cast<float>(x), 1e-3f) << x << " of " << w;
        }
        for (int y = 0; y <= atlas.height(); ++y) {
            ASSERT_EQ(static_cast<int>(atlas.V(y) * static_cast<float>(h)), y) << y << " of " << h;
        }
    }
}

TEST_F(Atlas, AnImageTallerThanTheStripIsRefusedUntilItGrows) {
    AtlasTexture atlas(renderer, 64, 16, 128, "test", false);
    AtlasSlot slot;
    EXPECT_FALSE(atlas.Reserve(8, 40, slot));
    EXPECT_TRUE(atlas.Empty());
    EXPECT_TRUE(atlas.Empty());
    EXPECT_TRUE(atlas.Reserve(8, 40, slot));
    EXPECT_EQ(slot.y, 0);
}

// Lit pixels (alpha above half) of a text rendered straight from the font.
int LitGlyphPixels(const char* text, int pixelSize) {
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(FontLookup::Find(true).c_str(), pixelSize);
    SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}) : nullptr;
    int lit = 0;
    if (glyphs) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int y = 0; argb && y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) lit += (row[x] >> 24) > 0x80 ? 1 : 0;
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(glyphs);
    }
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return lit;
}

// The texts' atlas is wider than it is high at first: a text drawn from it
// must show the glyphs where it was asked for, not rows sampled as if the
// atlas were square.
TEST_F(Atlas, ATextFromTheFirstStripIsDrawnAsRendered) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    DrawBatch batch(renderer);
    ASSERT_LT(batch.texts().atlasSheet().height(), batch.texts().atlasSheet().width());
    batch.DrawText("WWWW", 32, true, Vec2{160, 80}, 1, Color::White(), 0);
    batch.Flush();
    const int expected = LitGlyphPixels("WWWW", 32);
    ASSERT_GT(expected, 300);
    auto [inside, outside] = LitInsideAndOutside(SDL_Rect{60, 50, 200, 60});
    EXPECT_NEAR(inside, expected, expected / 10);
    EXPECT_EQ(outside, 0);
}

// One face serves every size of a style: whatever size was asked for
// before, a text measures as it does in a font opened at its own size.
TEST_F(Atlas, SizesTakenInTurnMeasureAsTheirOwnFonts) {
    TextCache texts(renderer);
    TTF_Init();
    for (int size : {14, 40, 14, 23, 40}) {
        for (bool bold : {false, true}) {
            TTF_Font* own = TTF_OpenFont(FontLookup::Find(bold).c_str(), size);
            ASSERT_NE(own, nullptr) << TTF_GetError();
            int w = 0, h = 0;
            TTF_SizeUTF8(own, "Night keep", &w, &h);
            EXPECT_EQ(texts.MeasureWidth("Night keep", size, bold), w) << size << (bold ? " bold" : "");
            EXPECT_EQ(texts.LineHeight(size, bold), TTF_FontLineSkip(own)) << size << (bold ? " bold" : "");
            TextSprite sprite = texts.Get("Night keep", size, bold);
            TTF_SizeUTF8(own, "Night keep", &w, &h);
            EXPECT_EQ(sprite.width, w);
            EXPECT_EQ(sprite.height, h);
            TTF_CloseFont(own);
        }
    }
    TTF_Quit();
}

}  // namespace
