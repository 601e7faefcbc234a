/*
 * Breaks a text into measured lines and places them in a rectangle. Wrap cuts at line feeds and
 * hands each paragraph to WrapParagraph, which fills lines word by word through the caller's
 * measure. BlockTopLeft and LineLeft split an anchor into a row and a column, so that each axis is
 * aligned on its own.
 */
#include "engine/render/TextLayout.hpp"

namespace engine {
namespace {

enum class Column { Left, Center, Right };
enum class Row { Upper, Middle, Lower };

Column ColumnOf(ui::TextAnchor a) {
    switch (a) {
        case ui::TextAnchor::UpperCenter:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::LowerCenter: return Column::Center;
        case ui::TextAnchor::UpperRight:
        case ui::TextAnchor::MiddleRight:
        case ui::TextAnchor::LowerRight: return Column::Right;
        default: return Column::Left;
    }
}

Row RowOf(ui::TextAnchor a) {
    switch (a) {
        case ui::TextAnchor::MiddleLeft:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::MiddleRight: return Row::Middle;
        case ui::TextAnchor::LowerLeft:
        case ui::TextAnchor::LowerCenter:
        case ui::TextAnchor::LowerRight: return Row::Lower;
        default: return Row::Upper;
    }
}

// Greedy: a word joins the line while the whole candidate still fits. At 10 pixels a character and
// a width of 50, "aa bb cc" gives "aa bb" (50) and then "cc", as all three would take 80.
void WrapParagraph(const std::string& paragraph, int wrapWidth, const TextLayout::Measure& measure,
                   std::vector<TextLine>& out) {
    if (wrapWidth <= 0) {
        out.push_back({paragraph, measure(paragraph)});
        return;
    }
    TextLine line;
    std::size_t at = 0;
    bool any = false;
    // The end itself is allowed as a start, so an empty paragraph still yields one empty line and
    // a blank line keeps its height.
    while (at <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', at);
        std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
        std::string candidate = any ? line.text + " " + word : word;
        int width = measure(candidate);
        // The first word is taken whatever its width; otherwise an empty line would be pushed
        // ahead of it.
        if (any && width > wrapWidth) {
            out.push_back(std::move(line));
            line = {word, measure(word)};
        } else {
            line = {std::move(candidate), width};
        }
        any = true;
        if (space == std::string::npos) break;
        at = space + 1;
    }
    out.push_back(std::move(line));
}

}  // namespace

// Returns at least one line, even for an empty text; UiPainter's caret relies on that.
std::vector<TextLine> TextLayout::Wrap(const std::string& text, int wrapWidth, const Measure& measure) {
    std::vector<TextLine> lines;
    std::size_t at = 0;
    while (true) {
        std::size_t feed = text.find('\n', at);
        WrapParagraph(text.substr(at, feed == std::string::npos ? std::string::npos : feed - at), wrapWidth, measure,
                      lines);
        if (feed == std::string::npos) break;
        at = feed + 1;
    }
    return lines;
}

// With y 100, height 60 and a block 20 high, the top is 100, 120 or 140 for upper, middle and
// lower.
Vec2 TextLayout::BlockTopLeft(Rect rect, Vec2 size, ui::TextAnchor anchor) {
    float y = rect.y;
    if (RowOf(anchor) == Row::Middle) y = rect.y + (rect.h - size.y) / 2;
    if (RowOf(anchor) == Row::Lower) y = rect.y + rect.h - size.y;
    return {LineLeft(rect, size.x, anchor), y};
}

float TextLayout::LineLeft(Rect rect, float lineWidth, ui::TextAnchor anchor) {
    switch (ColumnOf(anchor)) {
        case Column::Center: return rect.x + (rect.w - lineWidth) / 2;
        case Column::Right: return rect.x + rect.w - lineWidth;
        case Column::Left: break;
    }
    return rect.x;
}

}  // namespace engine
