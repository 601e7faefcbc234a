/*
 * Checks how a ScrollRect moves its content by wheel, by drag and by code, and where it stops. The
 * fixture builds a 600 unit list in a 200 unit view, so the content's y runs from 0 at the top to
 * 400 at the bottom, while the normalized position runs from 1 down to 0. The tests send pointer
 * input through the fixture helpers and read the content's anchoredPosition after the frame.
 */
#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// A 200×200 viewport at (100, 100) holding a 200×600 list pinned to its top.
class ScrollRectTest : public ui_test::UiTest {
protected:
    ScrollRectTest() {
        auto& view = ImageAt("ScrollView", *canvas, {100, 100}, {200, 200});
        view.gameObject().AddComponent<RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        auto& list = GameObject::Create("Content", &view.transform()).AddComponent<RectTransform>();
        // Anchors and pivot share the upper left corner, so y is 0 at the top and grows as the
        // list moves up.
        list.anchorMin = list.anchorMax = list.pivot = {0, 1};
        list.sizeDelta = {200, 600};
        list.gameObject().AddComponent<Image>();
        content = &list;
        scroll->content = content;
        scroll->horizontal = false;
        scroll->scrollSensitivity = 40;
    }

    void Wheel(float steps) {
        // The pointer has to be over the view for the wheel to reach it; (200, 200) is its centre.
        Input::MoveMouse(Px(200, 200));
        Input::Scroll(steps);
        Step();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, WheelScrollsAndStopsAtBothEnds) {
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Wheel(1);  // already at the top
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    Wheel(-1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 40);
    // One step moves 40 of the 400 units: 1 - 40 / 400 = 0.9.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.9f, 1e-5f);
    // 50 steps ask for 2000 units, far past the end, and stop at 400.
    Wheel(-50);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
}

TEST_F(ScrollRectTest, DragFollowsThePointerOnTheEnabledAxisOnly) {
    int notified = 0;
    scroll->onValueChanged.AddListener([&](Vec2) { ++notified; });
    PressAt(Px(200, 150));
    MoveTo(Px(230, 250));  // up 100 units, right 30
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    MoveTo(Px(230, 2000));
    ReleaseAt(Px(230, 2000));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
    EXPECT_GE(notified, 2);
}

TEST_F(ScrollRectTest, NormalizedPositionIsClampedAndContentMovedOutsideIsPulledBack) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
    scroll->SetVerticalNormalizedPosition(-3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
    content->anchoredPosition.y = -250;  // set by code beyond the top
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewportStaysPut) {
    // Three steps would move 120 units, but a 120 unit list in a 200 unit view has no range to
    // scroll.
    content->sizeDelta = {200, 120};
    Wheel(-3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollRectTest, DraggingTheListCancelsTheClickOfTheButtonUnderThePointer) {
    // The list's top is at canvas y 300 and its bottom at -300, so the row covers y 200 to 250 and
    // onRow falls inside it.
    auto& row = ImageAt("Row", *content, {0, 500}, {200, 50});
    auto& button = row.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Vec2 onRow = Px(150, 225);

    Click(onRow);
    EXPECT_EQ(clicks, 1);
    PressAt(onRow);
    MoveTo(onRow + Vec2{0, -30});
    // The release is back at the press point, so it is the drag in between that keeps the count at
    // 1.
    ReleaseAt(onRow);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPointerDown());
}

}  // namespace
