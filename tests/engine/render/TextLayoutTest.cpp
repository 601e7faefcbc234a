/*
 * Checks two parts of TextLayout with tables of cases: breaking a text into lines that fit a
 * width, and placing a block in a rectangle by its anchor. Each table feeds one parameterized
 * test. Wrapping gets a stand-alone measuring function instead of a font, so the expected breaks
 * follow from counting characters.
 */
#include <gtest/gtest.h>

#include "engine/render/TextLayout.hpp"

using namespace engine;

namespace {

// Ten pixels per character keeps the expectations readable.
int Measure(const std::string& s) { return static_cast<int>(s.size()) * 10; }

std::vector<std::string> Texts(const TextLines& wrapped) {
    std::vector<std::string> out;
    for (const TextLine& l : wrapped.lines()) out.push_back(l.text);
    return out;
}

struct WrapCase {
    const char* text;
    int width;
    std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

// Into a new list and into one that held a longer text before: its room is
// reused, and none of its lines or words stay.
TEST_P(TextWrap, BreaksBetweenWordsToFitTheWidth) {
    TextLines fresh, reused;
    TextLayout::Wrap("Seven words of a longer text\nthan any case here", 80, Measure, reused);
    for (TextLines* wrapped : {&fresh, &reused}) {
        TextLayout::Wrap(GetParam().text, GetParam().width, Measure, *wrapped);
        EXPECT_EQ(Texts(*wrapped), GetParam().lines);
        // The stored width must be that of the line's own text, without the space or newline it
        // was broken at.
        for (const TextLine& l : wrapped->lines()) EXPECT_EQ(l.width, Measure(l.text));
    }
}

// "Build the" measures 90 and "Build the castle" 160, so widths 100 and 120 both break after
// "the". "castle first" is exactly 120 and still fits at 120, but not at 100. Width 0 turns
// wrapping off, and a word wider than the limit keeps a line to itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(WrapCase{"Build the castle first", 0, {"Build the castle first"}},
                      WrapCase{"Build the castle first", 100, {"Build the", "castle", "first"}},
                      WrapCase{"Build the castle first", 120, {"Build the", "castle first"}},
                      WrapCase{"Towers\nbefore night", 500, {"Towers", "before night"}},
                      WrapCase{"Unbreakableword here", 50, {"Unbreakableword", "here"}},
                      WrapCase{"", 100, {""}}));

struct AnchorCase {
    ui::TextAnchor anchor;
    Vec2 topLeft;  // of a 40×20 block in a 100×50 rectangle at (10, 10)
};

class TextAnchorPlacement : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(TextAnchorPlacement, PlacesTheBlockInItsRectangle) {
    Vec2 p = TextLayout::BlockTopLeft({10, 10, 100, 50}, {40, 20}, GetParam().anchor);
    EXPECT_FLOAT_EQ(p.x, GetParam().topLeft.x);
    EXPECT_FLOAT_EQ(p.y, GetParam().topLeft.y);
}

// The spare room is 100 - 40 = 60 across and 50 - 20 = 30 down. Centring adds half of it to (10,
// 10), giving (40, 25); LowerRight adds it all, giving (70, 40).
INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorPlacement,
                         ::testing::Values(AnchorCase{ui::TextAnchor::UpperLeft, {10, 10}},
                                           AnchorCase{ui::TextAnchor::MiddleCenter, {40, 25}},
                                           AnchorCase{ui::TextAnchor::LowerRight, {70, 40}},
                                           AnchorCase{ui::TextAnchor::UpperCenter, {40, 10}}));

}  // namespace
