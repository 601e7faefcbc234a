#include "engine/render/DrawBatch.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds half up like lround, without its call per channel: in double the
// added half is exact, so truncating gives the same byte.
Uint8 Byte(float v) { return static_cast<Uint8>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

DrawBatch::DrawBatch(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer), shapes_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    shapes_.SetBeforeStartOver([this] { Flush(); });
}

void DrawBatch::StartRun(SDL_Texture* texture) {
    if (texture == runTexture_) return;
    Flush();
    runTexture_ = texture;
}

void DrawBatch::Flush() {
    if (mesh_.empty()) return;
    vertices_.resize(mesh_.vertices.size());
    bool opaque = true;
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const MeshVertex& v = mesh_.vertices[i];
        vertices_[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
        opaque = opaque && vertices_[i].color.a == 255;
    }
    // Opaque shapes look the same unblended, and a software GPU then skips
    // reading back every pixel it covers.
    if (!runTexture_) SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, runTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
    ++drawCalls_;
    triangles_ += static_cast<int>(mesh_.indices.size() / 3);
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
    DrawText(label.text, size, bold, label.centre, label.pixelHeight / static_cast<float>(size), label.color,
             label.angleDegrees);
}

void DrawBatch::DrawText(std::string_view text, int pixelSize, bool bold, Vec2 centre, float scale, Color color,
                         float angleDegrees) {
    if (text.empty() || color.a <= 0) return;
    // A new entry may start the atlas over or replace its texture: what is
    // queued must be drawn first, and the run takes the texture afterwards.
    if (texts_.Missing(text, pixelSize, bold)) Flush();
    TextSprite sprite = texts_.Get(text, pixelSize, bold);
    if (!sprite.valid()) return;
    StartRun(texts_.atlas());
    float halfW = static_cast<float>(sprite.width) * scale / 2, halfH = static_cast<float>(sprite.height) * scale / 2;
    Vec2 corners[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    // In window pixels (y down) a positive rotation turns clockwise, as SDL counts angles.
    for (Vec2& c : corners) c = centre + (angleDegrees == 0 ? c : mathf::Rotate(c, angleDegrees));
    const AtlasTexture& sheet = texts_.atlasSheet();
    float u0 = sheet.U(sprite.x), v0 = sheet.V(sprite.y);
    float u1 = sheet.U(sprite.x + sprite.width), v1 = sheet.V(sprite.y + sprite.height);
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    mesh_.AddTexturedQuad(corners, uvs, color);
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
    shapes_.EndFrame();
}

}  // namespace engine
