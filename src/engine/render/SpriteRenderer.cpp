#include "engine/render/SpriteRenderer.hpp"

#include "engine/render/WorldPainter.hpp"

namespace engine {

void SpriteRenderer::Draw(WorldPainter& painter) const { painter.Paint(*this); }

}  // namespace engine
