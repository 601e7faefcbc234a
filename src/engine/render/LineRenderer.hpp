#pragma once
// A polyline in world space (beams, range rings, paths).
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/render/RenderComponent.hpp"

namespace engine {

class LineRenderer : public RenderComponent {
public:
    std::vector<Vec2> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;
    bool useWorldSpace = true;  // false: positions are local to the object

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }
    void SetPosition(int index, Vec2 p) {
        if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
    }

    void Draw(WorldPainter& painter) const override;
};

}  // namespace engine
