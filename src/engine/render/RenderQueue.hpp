#pragma once
// The world's drawables in drawing order: by sorting layer, then by order in
// the layer, then by creation, so equal keys never flicker between frames.
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class SpriteRenderer;
class LineRenderer;
namespace ui {
class Canvas;
}

struct WorldDrawable {
    int layer = 0;
    int order = 0;
    std::size_t sequence = 0;
    // Exactly one is set. World-space canvases sort among the sprites.
    const SpriteRenderer* sprite = nullptr;
    const LineRenderer* line = nullptr;
    const ui::Canvas* canvas = nullptr;
};

class RenderQueue {
public:
    // The active and enabled sprites, lines and root world-space canvases
    // among `components`, sorted.
    static std::vector<WorldDrawable> Collect(const std::vector<Component*>& components);
    static void Sort(std::vector<WorldDrawable>& drawables);
};

}  // namespace engine
