#include "engine/render/DrawBatch.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Large texts are rendered at a coarser size and scaled, so that zooming the
// camera does not make a new texture for every pixel size in between.
int QuantisedSize(float pixels) {
    int size = static_cast<int>(std::lround(pixels));
    if (size <= 32) return std::max(size, 4);
    return std::min((size + 3) / 4 * 4, 160);
}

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
    TextStyle style;
    style.pixelSize = QuantisedSize(label.pixelHeight);
    style.bold = bold;
    TextTexture text = texts_.Get(label.text, style);
    if (!text.texture) return;
    Flush();
    float scale = label.pixelHeight / static_cast<float>(style.pixelSize);
    float w = static_cast<float>(text.width) * scale, h = static_cast<float>(text.height) * scale;
    SDL_FRect dst{label.centre.x - w / 2, label.centre.y - h / 2, w, h};
    SDL_Color c = ToSdl(label.color);
    SDL_SetTextureColorMod(text.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text.texture, c.a);
    SDL_RenderCopyExF(renderer_, text.texture, nullptr, &dst, label.angleDegrees, nullptr, SDL_FLIP_NONE);
    ++drawCalls_;
}

void DrawBatch::DrawText(const TextTexture& text, Vec2 topLeft, float scale, Color color) {
    if (!text.texture || color.a <= 0) return;
    Flush();
    SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(text.width) * scale, static_cast<float>(text.height) * scale};
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(text.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text.texture, c.a);
    SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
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
