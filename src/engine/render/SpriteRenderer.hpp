#pragma once
// A sprite drawn from a procedural shape: the art of the game is shapes,
// outlines, colours and letters, so the game owns all of it. The sprite's
// `color` multiplies its own fill and outline (the tint).
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/render/RenderComponent.hpp"

namespace engine {

enum class Shape { Rectangle, RoundedRectangle, Circle, Polygon };

class SpriteRenderer : public RenderComponent {
public:
    Shape shape = Shape::Rectangle;
    Vec2 size{1, 1};                // world units, before the object's scale
    Vec2 offset{};                  // local offset of the shape's centre
    float cornerRadius = 0.15f;     // rounded rectangles, world units
    std::vector<Vec2> points;       // polygons, local coordinates
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0;         // world units
    Color color = Color::White();   // tint
    std::string label;              // a letter or short word drawn in the middle (icons)
    Color labelColor = Color::Black();
    float labelSize = 0.5f;         // world units (text height)
    bool flipX = false;

    void Draw(WorldPainter& painter) const override;
    // Animations and fades change the tint: a reused sprite takes back the
    // one its template gave it (Awake runs once the template is built).
    void Awake() override { builtColor_ = color; }
    void OnReuse() override;

private:
    Color builtColor_ = Color::White();
};

}  // namespace engine
