/*
 * Checks where UI elements end up on the canvas and in the window, and in which order and with
 * what clipping they are drawn. Elements are built under the fixture's canvas from anchors,
 * pivots, offsets and scales, and their rectangles are compared in three spaces: the element's
 * own, canvas units with y up, and window pixels with y down. Rectangles are read straight after a
 * change, with no frame in between. The later tests cover the draw list, the clamping of an
 * image's fill, world-space canvases and the order of root canvases.
 */
#include <cmath>

#include "UiFixture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDrawList.hpp"

using namespace engine;
using namespace engine::ui;
using ui_test::ExpectRectNear;

namespace {

class Layout : public ui_test::UiTest {};

// The anchors, pivot, position and size are in canvas terms with y up; expectedScreen is in
// pixels, measured from the window's top-left corner. For top_right_2x the right edge is at 1280 -
// 20 = 1260 units and the left one at 1060, so at scale 2 the rectangle starts at x = 2120 and is
// 400 pixels wide.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedScreen;
};

// Centred 100×50, stretched with 10-unit insets, and 200×100 pinned 20 units
// from the top-right corner, at 1x, at 2x and on a taller 5:4 window where
// the canvas grows to 1280×1024 units.
const LayoutCase kLayoutCases[] = {
    {"centred_1x", 1280, 720, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
    {"stretched_1x", 1280, 720, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
    {"top_right_1x", 1280, 720, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {1060, 20, 200, 100}},
    {"centred_2x", 2560, 1440, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1180, 670, 200, 100}},
    {"stretched_2x", 2560, 1440, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {20, 20, 2520, 1400}},
    {"top_right_2x", 2560, 1440, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {2120, 40, 400, 200}},
    {"centred_tall", 1280, 1024, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {590, 487, 100, 50}},
    {"stretched_tall", 1280, 1024, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 1004}},
    {"top_right_tall", 1280, 1024, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {1060, 20, 200, 100}},
};

TEST_F(Layout, AnchoredAndStretchedRectsFollowTheWindow) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.screenW, c.screenH);
        auto& rt = GameObject::Create(c.name, &canvas->transform()).AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        ExpectRectNear(rt.ScreenRect(), c.expectedScreen);
        // The smaller ratio wins: for 1280×1024 it is min(1, 1.42) = 1, so units stay one pixel
        // and the extra height becomes extra canvas.
        float scale = std::min(c.screenW / 1280.0f, c.screenH / 720.0f);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), scale);
        Rect inUnits = rt.CanvasRect();
        EXPECT_NEAR(inUnits.w * scale, c.expectedScreen.w, 0.01f);
    }
}

TEST_F(Layout, OffsetsAndStretchDescribeTheSameEdges) {
    auto& panel = Element("panel", *canvas, {100, 100}, {400, 300});
    auto& inner = GameObject::Create("inner", &panel.transform()).AddComponent<RectTransform>();
    inner.pivot = {0.25f, 0.75f};
    // Insets from the lower left and the upper right. The second pair counts inwards, which is why
    // offsetMax comes out negative.
    inner.Stretch({10, 20}, {30, 40});
    EXPECT_EQ(inner.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(inner.offsetMax(), (Vec2{-30, -40}));
    ExpectRectNear(inner.CanvasRect(), {110, 120, 360, 240});
    // In its own space the rectangle is placed around the pivot, so it starts at (-0.25 × 360,
    // -0.75 × 240) = (-90, -180).
    ExpectRectNear(inner.rect(), {-90, -180, 360, 240});
}

TEST_F(Layout, ScaleShrinksTheRectAndItsChildrenAboutThePivot) {
    auto& bubble = Element("bubble", *canvas, {100, 100}, {200, 100});
    // Moving the pivot alone would shift the element, so the position is set anew to keep its
    // edges at x 100 to 300 and y 100 to 200.
    bubble.pivot = {0.5f, 0};
    bubble.anchoredPosition = {200, 100};  // the pivot: bottom centre
    auto& label = GameObject::Create("label", &bubble.transform()).AddComponent<RectTransform>();
    label.Stretch({0, 50}, {0, 0});  // upper half

    bubble.SetLocalScale({1, 0.5f});
    ExpectRectNear(bubble.CanvasRect(), {100, 100, 200, 50});
    // The label covered y 150 to 200. Halving the distances from the pivot at y = 100 gives 125 to
    // 150.
    ExpectRectNear(label.CanvasRect(), {100, 125, 200, 25});
    bubble.SetLocalScale({1, 0});
    EXPECT_FLOAT_EQ(label.CanvasRect().h, 0);
}

TEST_F(Layout, ScreenPointsMapIntoAnElementsOwnSpace) {
    Screen::SetSize(2560, 1440);
    auto& rt = Element("e", *canvas, {100, 100}, {200, 100});
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {200, 150};  // centre at canvas (200, 150)
    // At scale 2 the centre lies at pixel (400, 1440 - 300). The point is 20 pixels to the right
    // of it and 10 above, which is (10, 5) in the element's units.
    auto local = rt.ScreenToLocal({400 + 20, 1440 - 300 - 10});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 10, 1e-3f);
    EXPECT_NEAR(local->y, 5, 1e-3f);
}

TEST_F(Layout, ElementsOutsideACanvasHaveNoRect) {
    auto& loose = GameObject::Create("loose").AddComponent<RectTransform>();
    EXPECT_EQ(loose.canvas(), nullptr);
    EXPECT_EQ(loose.ScreenRect(), Rect{});
}

TEST_F(Layout, DrawOrderIsCanvasSortingOrderThenHierarchy) {
    Canvas& front = MakeCanvas("front", 5);
    auto& frontImage = ImageAt("frontImage", front, {0, 0}, {10, 10});
    auto& back = ImageAt("back", *canvas, {0, 0}, {10, 10});
    auto& child = ImageAt("child", back, {0, 0}, {10, 10});
    auto& laterSibling = ImageAt("later", *canvas, {0, 0}, {10, 10});
    // A second graphic on the same object as the back image: it is expected after that image but
    // before the object's children.
    auto& label = back.gameObject().AddComponent<Text>();
    auto& hidden = ImageAt("hidden", *canvas, {0, 0}, {10, 10});
    hidden.gameObject().SetActive(false);

    std::vector<const Graphic*> order;
    for (const UiDrawItem& item : UiDrawList::Collect()) order.push_back(item.graphic);
    // frontImage was made first yet comes last, because its canvas has the higher sorting order;
    // the inactive image is absent.
    std::vector<const Graphic*> expected{&back, &label, &child, &laterSibling, &frontImage};
    EXPECT_EQ(order, expected);
}

TEST_F(Layout, DrawItemsCarryClipRotationAndPixelScale) {
    Screen::SetSize(2560, 1440);
    auto& viewport = Element("viewport", *canvas, {100, 100}, {200, 200});
    viewport.gameObject().AddComponent<RectMask>();
    auto& item = ImageAt("item", viewport, {0, 150}, {100, 100});
    item.transform().SetLocalRotation(30);

    auto items = UiDrawList::Collect();
    // The viewport has a mask but no graphic, so the image is the one item in the list.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].clipped);
    ExpectRectNear(items[0].canvasClip, {100, 100, 200, 200});
    // The clip's top edge is at canvas y = 300, which is 600 pixels above the bottom of the
    // window; the y axis flips between the two rectangles.
    ExpectRectNear(items[0].screenClip, {200, 1440 - 600, 400, 400});
    EXPECT_FLOAT_EQ(items[0].rotation, 30);
    EXPECT_FLOAT_EQ(items[0].pixelsPerUnit, 2);
}

// The clamp sits in the assignment itself, so the value reads back limited at once. NaN becomes 0,
// and += is limited too: 0.9 + 0.5 gives 1.
TEST(Fill, AmountIsClampedToTheUnitInterval) {
    struct {
        float assigned, expected;
    } const cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.5f, 0}, {std::nanf(""), 0}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        Image image;
        image.fillAmount = c.assigned;
        EXPECT_FLOAT_EQ(image.fillAmount, c.expected) << c.assigned;
    }
    Image image;
    image.fillAmount = 0.9f;
    image.fillAmount += 0.5f;
    EXPECT_FLOAT_EQ(image.fillAmount, 1);
}

}  // namespace

namespace {

TEST_F(Layout, WorldSpaceCanvasIsPlacedInWorldUnitsAndTakesNoPointerHits) {
    auto& bar = GameObject::Create("HpCanvas", Vec2{5, 3});
    bar.transform().SetLocalScale({0.01f, 0.01f});
    auto& worldCanvas = bar.AddComponent<Canvas>();
    worldCanvas.renderMode = RenderMode::WorldSpace;
    // The canvas brings a RectTransform with it, which is why one can be fetched here without
    // having been added.
    bar.GetComponent<RectTransform>()->sizeDelta = {100, 20};
    auto& fill = GameObject::Create("Fill", &bar.transform()).AddComponent<RectTransform>();
    fill.Stretch();
    fill.gameObject().AddComponent<Image>();

    // 100×20 units at scale 0.01 make 1×0.2 world units, centred on (5, 3), so the lower-left
    // corner is at (4.5, 2.9).
    ExpectRectNear(fill.CanvasRect(), {4.5f, 2.9f, 1, 0.2f}, 1e-4f);
    EXPECT_EQ(fill.ScreenRect(), Rect{});
    EXPECT_TRUE(EventSystem::current().RaycastAll({640, 360}).empty());
}

// By sorting order, and in creation order within one order (the fixture's own
// canvas has order 0 and comes first).
TEST_F(Layout, RootCanvasesDrawBySortingOrderThenCreation) {
    const int orders[] = {5, 1, 5, -2, 1, 0};
    std::vector<engine::ui::Canvas*> made;
    for (int order : orders) made.push_back(&MakeCanvas("C" + std::to_string(made.size()), order));
    // By order: -2 is made[3]; 0 is the fixture's canvas, then made[5]; 1 is made[1], then
    // made[4]; 5 is made[0], then made[2].
    const std::vector<engine::ui::Canvas*> expected{made[3], canvas, made[5], made[1], made[4], made[0], made[2]};
    EXPECT_EQ(engine::ui::Canvas::RootCanvasesInDrawOrder(), expected);
}

}  // namespace
