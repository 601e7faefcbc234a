/*
 * Hands the sprite to the painter, and gives a reused sprite its built tint again.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/render/WorldPainter.hpp"

namespace engine {

void SpriteRenderer::Draw(WorldPainter& painter) const { painter.Paint(*this); }

void SpriteRenderer::OnReuse() {
    RenderComponent::OnReuse();
    color = builtColor_;
}

}  // namespace engine
