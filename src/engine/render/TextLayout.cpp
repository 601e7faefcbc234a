/*
 * Breaks a text into measured lines and finds where a block and its lines sit in a rectangle. Wrap
 * cuts the text at line feeds and hands each paragraph to WrapParagraph, which lengthens the
 * current line through Join and opens the next with StartLine. The placing functions keep no state
 * and split an anchor into a column and a row.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>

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

// Room a new line takes, so that lines reused for later texts seldom grow.
constexpr std::size_t kLineRoom = 48;

// A new line of out holding `text`: one left from an earlier text when there is one, its room kept.
void StartLine(std::string_view text, const TextLayout::Measure& measure, TextLines& out) {
    // Entries past count are left over from earlier texts, so the vector grows only once they are
    // used up.
    if (out.count == out.room.size()) out.room.emplace_back().text.reserve(std::max(text.size(), kLineRoom));
    TextLine& line = out.room[out.count++];
    line.text.assign(text);
    line.width = measure(line.text);
}

// Adds the word to the line when the two fit in the width.
bool Join(TextLine& line, std::string_view word, int wrapWidth, const TextLayout::Measure& measure) {
    // The joined text is measured whole, space included; if it is too wide, the old length comes
    // back and the width was never touched.
    std::size_t before = line.text.size();
    line.text.push_back(' ');
    line.text.append(word);
    int width = measure(line.text);
    if (width > wrapWidth) {
        line.text.resize(before);
        return false;
    }
    line.width = width;
    return true;
}

void WrapParagraph(std::string_view paragraph, int wrapWidth, const TextLayout::Measure& measure, TextLines& out) {
    if (wrapWidth <= 0) {
        StartLine(paragraph, measure, out);
        return;
    }
    std::size_t at = 0;
    bool any = false;
    while (at <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', at);
        std::string_view word = paragraph.substr(at, space == std::string_view::npos ? space : space - at);
        // The first word must open a line, or it would join the previous paragraph's last one. At
        // 10 pixels a character and a width of 40, "aa b" takes 40 and stays whole, while "aa bb"
        // would take 50 and breaks.
        if (!any || !Join(out.room[out.count - 1], word, wrapWidth, measure)) StartLine(word, measure, out);
        any = true;
        if (space == std::string_view::npos) break;
        at = space + 1;
    }
}

}  // namespace

void TextLayout::Wrap(std::string_view text, int wrapWidth, const Measure& measure, TextLines& out) {
    out.count = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t feed = text.find('\n', at);
        // An empty text, or one ending in a line feed, still gets a last, empty line.
        WrapParagraph(text.substr(at, feed == std::string_view::npos ? feed : feed - at), wrapWidth, measure, out);
        if (feed == std::string_view::npos) break;
        at = feed + 1;
    }
}

Vec2 TextLayout::BlockTopLeft(Rect rect, Vec2 size, ui::TextAnchor anchor) {
    float y = rect.y;
    // With rect.y 10, height 100 and a block 40 high, Middle gives 40 and Lower 70.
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
