/*
 * Drives a Button with simulated pointer input and checks the clicks it reports, the tints it
 * gives its image and label, and the enter and exit events around it. The fixture puts one button
 * on a canvas with a listener that counts clicks. The tests act at a point inside or outside the
 * button, then read the counter, the state or the drawn colour. After setting a property such as
 * interactable directly, they run a frame before they look at the colours.
 */
#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class ButtonTest : public ui_test::UiTest {
protected:
    ButtonTest() {
        background = &ImageAt("button", *canvas, {100, 100}, {200, 80});
        button = &background->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // The button covers x 100 to 300 and y 100 to 180, so (150, 140) lies on it and (500, 500)
    // does not.
    const Vec2 inside = Px(150, 140);
    const Vec2 outside = Px(500, 500);
    Image* background = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverItWhileInteractable) {
    struct {
        const char* name;
        bool pressInside, releaseInside, interactable;
        int expected;
    } const cases[] = {
        {"press and release over it", true, true, true, 1},
        {"released elsewhere", true, false, true, 0},
        {"pressed elsewhere", false, true, true, 0},
        {"not interactable", true, true, false, 0},
    };
    // The cases share one button, so the counter and interactable are set anew for each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        button->interactable = c.interactable;
        PressAt(c.pressInside ? inside : outside);
        ReleaseAt(c.releaseInside ? inside : outside);
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(ButtonTest, TouchesClickAndALabelOnTopPassesThePressToItsButton) {
    // The label covers the whole 200×80 face, so the press meets it before the button.
    auto& label = Element("label", *background, {0, 0}, {200, 80}).gameObject().AddComponent<Text>();
    label.text = "Play";
    // The window system echoes the touch as mouse input: still one click.
    Input::TouchDown(3, inside);
    Input::MoveMouse(inside);
    Input::PressMouse(0);
    // Touch and mouse both go down before this one frame, and both go up before the next, so the
    // button has to count the pair as a single press.
    Step();
    Input::TouchUp(3, inside);
    Input::ReleaseMouse(0);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersCanBeRemovedAlsoWhileTheClickRuns) {
    int other = 0;
    int once = 0;
    int otherId = button->onClick.AddListener([&] { ++other; });
    // Declared before the listener, which captures it by reference: the id is known only once
    // AddListener returns, and is read later, when the click runs.
    int onceId = 0;
    onceId = button->onClick.AddListener([&] {
        ++once;
        button->onClick.RemoveListener(onceId);
    });
    // The first click runs all three listeners, and the second finds only the fixture's counter
    // left. So clicks reaches 2 while other and once stay at 1.
    Click(inside);
    button->onClick.RemoveListener(otherId);
    Click(inside);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(once, 1);
    // This drops the fixture's own counter too, so the third click leaves clicks at 2.
    button->onClick.RemoveAllListeners();
    Click(inside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TargetGraphicIsTintedWithTheCurrentState) {
    button->colors.highlightedColor = Color::Green();
    button->colors.pressedColor = Color::Red();
    button->colors.disabledColor = Color{1, 1, 1, 0.5f};
    // The tint multiplies the image's colour channel by channel: grey 0.5 under green gives (0,
    // 0.5, 0, 1), and under white with alpha 0.5 it gives (0.5, 0.5, 0.5, 0.5).
    background->color = Color{0.5f, 0.5f, 0.5f, 1};

    MoveTo(inside);
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    EXPECT_EQ(background->drawColor(), (Color{0, 0.5f, 0, 1}));
    PressAt(inside);
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    // The release leaves the pointer off the button, hence Normal and not Highlighted.
    ReleaseAt(outside);
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    button->interactable = false;
    Step();
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    EXPECT_EQ(background->drawColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

// A label keeps its own colour on a live button and fades with a dead one,
// hover tints staying on the face.
TEST_F(ButtonTest, WhatIsDrawnOnADisabledButtonFadesWithIt) {
    button->colors.highlightedColor = Color::Green();
    button->colors.disabledColor = Color{0.5f, 0.5f, 0.5f, 0.4f};
    auto& label = Element("label", *background, {0, 0}, {200, 80}).gameObject().AddComponent<Text>();
    label.color = Color::Red();
    MoveTo(inside);
    EXPECT_EQ(label.drawColor(), Color::Red());
    button->interactable = false;
    Step();
    // Only the alpha of the disabled colour reaches the label: 1 × 0.4 is 0.4, while the red stays
    // 1 and is not halved by the grey.
    EXPECT_EQ(label.drawColor(), (Color{1, 0, 0, 0.4f}));
    button->interactable = true;
    Step();
    EXPECT_EQ(label.drawColor(), Color::Red());
}

// A button that can only say why it cannot act now looks off, hover and
// press included, but its click still runs, to tell the reason.
TEST_F(ButtonTest, OneThatLooksUnavailableStillClicks) {
    button->colors.highlightedColor = Color::Green();
    button->colors.disabledColor = Color{0.5f, 0.5f, 0.5f, 0.4f};
    auto& label = Element("label", *background, {0, 0}, {200, 80}).gameObject().AddComponent<Text>();
    label.color = Color::Red();
    button->looksUnavailable = true;
    MoveTo(inside);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    EXPECT_EQ(background->drawColor(), (Color{0.5f, 0.5f, 0.5f, 0.4f}));
    EXPECT_EQ(label.drawColor(), (Color{1, 0, 0, 0.4f}));
    // The press must not switch the state to Pressed, yet the release over the button still counts
    // as a click.
    PressAt(inside);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    ReleaseAt(inside);
    EXPECT_EQ(clicks, 1);

    // The pointer has stayed over the button since the release, so the state returns to
    // Highlighted, not Normal.
    button->looksUnavailable = false;
    Step();
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    EXPECT_EQ(label.drawColor(), Color::Red());
}

TEST_F(ButtonTest, HoverEntersAndExitsTheObjectAndItsAncestors) {
    auto& panelTrigger = canvas->gameObject().AddComponent<EventTrigger>();
    auto& buttonTrigger = background->gameObject().AddComponent<EventTrigger>();
    int panelEnter = 0, panelExit = 0, buttonEnter = 0, buttonExit = 0;
    panelTrigger.onPointerEnter.AddListener([&](const PointerEventData&) { ++panelEnter; });
    panelTrigger.onPointerExit.AddListener([&](const PointerEventData&) { ++panelExit; });
    buttonTrigger.onPointerEnter.AddListener([&](const PointerEventData&) { ++buttonEnter; });
    buttonTrigger.onPointerExit.AddListener([&](const PointerEventData&) { ++buttonExit; });

    MoveTo(inside);
    // A second move within the button must not enter it again, so both counts stay at 1.
    MoveTo(Px(160, 150));
    EXPECT_EQ(buttonEnter, 1);
    EXPECT_EQ(panelEnter, 1);  // the canvas holds the button
    MoveTo(outside);           // nothing there: both are left
    EXPECT_EQ(buttonExit, 1);
    EXPECT_EQ(panelExit, 1);
}

TEST_F(ButtonTest, ADestroyedButtonIsForgottenMidPress) {
    PressAt(inside);
    // From here on the test touches neither background nor button, only the counter, which belongs
    // to the fixture.
    Destroy(background->gameObject());
    Step();
    ReleaseAt(inside);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
