/*
 * Passes the whole line component to the painter, which handles the drawing.
 */
#include "engine/render/LineRenderer.hpp"

#include "engine/render/WorldPainter.hpp"

namespace engine {

void LineRenderer::Draw(WorldPainter& painter) const { painter.Paint(*this); }

}  // namespace engine
