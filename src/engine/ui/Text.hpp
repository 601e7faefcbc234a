#pragma once
// A text label. Sizes are canvas units; the renderer multiplies them by the
// canvas scale factor and the element's scale.
#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wrap = true;  // break lines at the rectangle's width
    float lineSpacing = 1;
};

}  // namespace engine::ui
