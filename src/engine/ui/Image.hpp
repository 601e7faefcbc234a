#pragma once
// A procedural image: a filled shape with an optional outline, partly drawn
// according to its fill. Corner radius and outline width are canvas units.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UnitInterval.hpp"

namespace engine::ui {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // fillOrigin values per method.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;    // Horizontal
    static constexpr int kOriginBottom = 0, kOriginTop = 1;    // Vertical
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;  // Radial360

    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 8;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;

    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360
    UnitInterval fillAmount = 1;  // clamps any assignment to 0..1
};

}  // namespace engine::ui
