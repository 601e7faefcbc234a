/*
 * Gives each test a fresh 320×160 ARGB surface and a software renderer bound to it.
 */
#pragma once
// SDL's software renderer drawing into a surface: no window, no display needed.
#include <gtest/gtest.h>

#include <SDL.h>

class SurfaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first; the null checks count because
        // TearDown also runs after SetUp fails.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    static constexpr int kWidth = 320, kHeight = 160;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
