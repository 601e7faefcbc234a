#pragma once
// Lines of a text block: broken at line feeds and, with a wrap width, between
// words so that each line fits. Measuring is passed in, so the rules hold
// for any font (and can be checked without one).
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

struct TextLine {
    std::string text;
    int width = 0;  // pixels
};

// The lines of a text, with the room of the lines of longer texts wrapped
// into it before, so that wrapping another text into it seldom allocates.
struct TextLines {
    std::span<const TextLine> lines() const { return {room.data(), count}; }

    std::vector<TextLine> room;  // the first `count` are the text's
    std::size_t count = 0;
};

class TextLayout {
public:
    using Measure = std::function<int(const std::string&)>;

    // The lines of `text` into `out`, whose room is reused. wrapWidth 0 or
    // less: only line feeds break. A word wider than the width stays whole
    // on a line of its own.
    static void Wrap(std::string_view text, int wrapWidth, const Measure& measure, TextLines& out);

    // Top-left corner of a block of `size` placed in `rect` by `anchor`
    // (window pixels, y down), and a line's left edge inside the rectangle.
    static Vec2 BlockTopLeft(Rect rect, Vec2 size, ui::TextAnchor anchor);
    static float LineLeft(Rect rect, float lineWidth, ui::TextAnchor anchor);
};

}  // namespace engine
