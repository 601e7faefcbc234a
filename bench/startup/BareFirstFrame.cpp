// The floor for the game's start-up: a bare SDL program that opens the same
// window with the same renderer, clears and reads back one frame, and quits.
// With --draws it also makes textures of the game's two atlas sizes at start
// (text 1024x256, shapes 512²) and draws one quad from each: the floor of any
// program that draws a textured sprite, since the renderer builds its pixel
// programs and fills its textures only then. bench/startup/first-frame.sh times both
// against the game's first menu frame.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void DrawFromTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return;
    std::vector<Uint8> texels(static_cast<std::size_t>(width) * height * 4, 0xff);
    SDL_UpdateTexture(texture, nullptr, texels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect source{0, 0, 32, 32};
    const SDL_Rect target{width / 8, height / 8, 64, 64};
    SDL_RenderCopy(renderer, texture, &source, &target);
}

}  // namespace

int main(int argc, char** argv) {
    const bool draws = argc > 1 && std::strcmp(argv[1], "--draws") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Nightkeep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0x1b, 0x26, 0x30, 255);
    SDL_RenderClear(renderer);
    if (draws) {
        DrawFromTexture(renderer, 1024, 256);
        DrawFromTexture(renderer, 512, 512);
    }
    std::vector<Uint8> pixels(1280 * 720 * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1280 * 4);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return pixels[3] == 255 ? 0 : 1;
}
