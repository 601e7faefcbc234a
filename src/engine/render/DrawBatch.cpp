#include "engine/render/DrawBatch.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

DrawBatch::DrawBatch(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void DrawBatch::Flush() {
    if (mesh_.empty()) return;
    vertices_.resize(mesh_.vertices.size());
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const MeshVertex& v = mesh_.vertices[i];
        vertices_[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}};
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), mesh_.indices.data(),
                       static_cast<int>(mesh_.indices.size()));
    ++drawCalls_;
    mesh_.Clear();
}

void DrawBatch::Clear(Color color) {
    mesh_.Clear();
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void DrawBatch::DrawLabel(const LabelDraw& label, bool bold) {
    if (label.pixelHeight < 2 || label.color.a <= 0) return;
    int size = TextCache::RenderSize(label.pixelHeight);
    DrawText(texts_.Get(label.text, size, bold), label.centre, label.pixelHeight / static_cast<float>(size), label.color,
             label.angleDegrees);
}

void DrawBatch::DrawText(const TextTexture& text, Vec2 centre, float scale, Color color, float angleDegrees) {
    if (!text.texture || color.a <= 0) return;
    Flush();
    float w = static_cast<float>(text.width) * scale, h = static_cast<float>(text.height) * scale;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(text.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text.texture, c.a);
    if (angleDegrees == 0) {
        SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, text.texture, nullptr, &dst, angleDegrees, nullptr, SDL_FLIP_NONE);
    }
    ++drawCalls_;
}

void DrawBatch::SetClip(const std::optional<Rect>& clip) {
    Flush();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               std::max(0, static_cast<int>(std::ceil(clip->w))), std::max(0, static_cast<int>(std::ceil(clip->h)))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void DrawBatch::EndFrame() {
    Flush();
    texts_.EndFrame();
}

}  // namespace engine
