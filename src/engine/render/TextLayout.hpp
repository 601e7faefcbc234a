#pragma once
// Lines of a text block: broken at line feeds and, with a wrap width, between
// words so that each line fits. Measuring is passed in, so the rules hold
// for any font (and can be checked without one).
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

struct TextLine {
    std::string text;
    int width = 0;  // pixels
};

class TextLayout {
public:
    using Measure = std::function<int(const std::string&)>;

    // wrapWidth 0 or less: only line feeds break. A word wider than the
    // width stays whole on a line of its own.
    static std::vector<TextLine> Wrap(const std::string& text, int wrapWidth, const Measure& measure);

    // Top-left corner of a block of `size` placed in `rect` by `anchor`
    // (window pixels, y down), and a line's left edge inside the rectangle.
    static Vec2 BlockTopLeft(Rect rect, Vec2 size, ui::TextAnchor anchor);
    static float LineLeft(Rect rect, float lineWidth, ui::TextAnchor anchor);
};

}  // namespace engine
