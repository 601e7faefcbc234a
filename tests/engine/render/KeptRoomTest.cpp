// Masks and texts that come and go (a bar shrinking, a pulse, a changing
// count) are made and forgotten all the time; each forgotten one leaves its
// room to the next. What they draw must not change for that, and once such a
// stream has run a while nothing more is asked of the heap. On SDL's software
// renderer drawing into a surface.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ShapeAtlas.hpp"
#include "engine/render/SurfaceFixture.hpp"
#include "engine/render/TextCache.hpp"
// The counting operator new, defined once in this program.
#include "support/CountedNew.hpp"

using namespace engine;

namespace {

class KeptRoom : public SurfaceFixture {
protected:
    // The mask's texels copied one to one into the corner of a cleared target, and read back.
    std::vector<Uint32> Drawn(const ShapeAtlas& atlas, const ShapeMask& mask) {
        int w = 0, h = 0;
        SDL_QueryTexture(atlas.texture(), nullptr, nullptr, &w, &h);
        auto at = [](float uv, int side) { return static_cast<int>(std::lround(uv * static_cast<float>(side))); };
        SDL_Rect texels{at(mask.uv0.x, w), at(mask.uv0.y, h), at(mask.uv1.x, w) - at(mask.uv0.x, w),
                        at(mask.uv1.y, h) - at(mask.uv0.y, h)};
        SDL_Rect corner{0, 0, texels.w, texels.h};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, atlas.texture(), &texels, &corner);
        std::vector<Uint32> pixels(static_cast<std::size_t>(texels.w * texels.h));
        SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, pixels.data(), texels.w * 4);
        return pixels;
    }

    // Allocations made by `frame(f)` over `measured` frames, after `warmUp` frames of it.
    static long long AllocationsOnceWarm(const std::function<void(int)>& frame, int warmUp, int measured) {
        for (int f = 0; f < warmUp; ++f) frame(f);
        const long long before = test_support::Allocations();
        for (int f = warmUp; f < warmUp + measured; ++f) frame(f);
        return test_support::Allocations() - before;
    }

};

// The bar is forgotten while larger and smaller masks, fills and bands, take
// its place, then made again: from another slot and the same buffer, it must
// show the same texels.
TEST_F(KeptRoom, AMaskForgottenAndMadeAgainDrawsTheSame) {
    ShapeAtlas atlas(renderer);
    ASSERT_NE(atlas.texture(), nullptr);
    const ShapeMaskKey bar{{120, 14}, 7, 0, false};
    const std::vector<Uint32> first = Drawn(atlas, atlas.Get(bar));
    for (long long frame = 0; frame <= ShapeAtlas::kKeepFrames + 1; ++frame) {
        const float grow = static_cast<float>(frame);
        atlas.Get({{180 - grow, 60 + grow}, 9, 0, false});
        atlas.Get({{20 + grow, 20 + grow}, 0, 3, true});
        atlas.EndFrame();
    }
    const ShapeMask again = atlas.Get(bar);
    ASSERT_TRUE(again.valid);
    EXPECT_EQ(Drawn(atlas, again), first);
}

// A health bar shrinking and filling up again, a pulsing ring and a panel
// whose width follows a count: each size is forgotten before it comes back,
// and the atlas fills up and starts over on the way.
TEST_F(KeptRoom, MasksOfSizesThatComeAndGoAllocateNothingOnceWarm) {
    ShapeAtlas atlas(renderer);
    ASSERT_NE(atlas.texture(), nullptr);
    auto frame = [&atlas](int f) {
        const auto step = static_cast<float>(f % 240);
        atlas.Get({{220 - step, 16}, 8, 0, false});
        atlas.Get({{40 + 12 * std::sin(static_cast<float>(f) * 0.05f), 40}, 0, 3, true});
        atlas.Get({{60 + 4 * static_cast<float>(f / 7 % 30), 48}, 10, 2, false});
        atlas.EndFrame();
    };
    EXPECT_EQ(AllocationsOnceWarm(frame, 600, 1200), 0);
}

// A count shown on a label and a wrapped message that changes now and then,
// every text forgotten before it comes back.
TEST_F(KeptRoom, TextsThatChangeAllocateNothingOnceWarm) {
    TextCache texts(renderer);
    std::vector<std::string> counts, messages;
    for (int i = 0; i < 12; ++i) {
        counts.push_back("Enemies left " + std::to_string(i * 7));
        messages.push_back("Wave " + std::to_string(i) + " comes from the " + (i % 2 ? "east" : "north west"));
    }
    auto frame = [&](int f) {
        texts.Get(counts[static_cast<std::size_t>(f / 20 % 12)], 18, true);
        texts.Lines(messages[static_cast<std::size_t>(f / 45 % 12)], 16, false, 120);
        texts.EndFrame();
    };
    EXPECT_EQ(AllocationsOnceWarm(frame, 1200, 1200), 0);
}

}  // namespace
