/*
 * Builds small UI trees and checks which graphics lie under a window point, in which order, and
 * whether a pointer counts as being over the UI. Elements are placed in canvas units, while
 * questions are asked in window pixels, with Px turning one into the other. The hit lists are read
 * straight after building, without a frame in between; the pointer checks set the input first and
 * then step, so that a frame takes it in.
 */
#include "UiFixture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class Raycast : public ui_test::UiTest {
protected:
    // Keeps the order of the results and drops all but the graphic, so a test can compare both the
    // members and their order with one list of pointers.
    std::vector<Graphic*> HitsAt(Vec2 screen) {
        std::vector<Graphic*> out;
        for (const RaycastResult& r : EventSystem::current().RaycastAll(screen)) out.push_back(r.graphic);
        return out;
    }
};

TEST_F(Raycast, ListsEveryHitTargetUnderThePointTopMostFirst) {
    auto& back = ImageAt("back", *canvas, {0, 0}, {400, 400});
    auto& invisible = ImageAt("invisible", back, {0, 0}, {200, 200});
    invisible.color = Color::Clear();
    auto& inactive = ImageAt("inactive", *canvas, {0, 0}, {200, 200});
    inactive.gameObject().SetActive(false);
    auto& notTarget = ImageAt("notTarget", *canvas, {0, 0}, {200, 200});
    notTarget.raycastTarget = false;
    auto& disabled = ImageAt("disabled", *canvas, {0, 0}, {200, 200});
    disabled.SetEnabled(false);
    auto& elsewhere = ImageAt("elsewhere", *canvas, {300, 300}, {50, 50});
    Canvas& popup = MakeCanvas("popup", 10);
    auto& dialog = ImageAt("dialog", popup, {50, 50}, {100, 100});
    auto& dialogLabel = dialog.gameObject().AddComponent<Text>();

    // The popup canvas sorts at 10 against 0, so its graphics come before those of the fixture's
    // canvas. Within a canvas the later drawn comes first: the label before the image it shares an
    // object with, the child before its parent.
    std::vector<Graphic*> expected{&dialogLabel, &dialog, &invisible, &back};
    EXPECT_EQ(HitsAt(Px(100, 100)), expected);
    EXPECT_EQ(HitsAt(Px(320, 320)), (std::vector<Graphic*>{&elsewhere, &back}));
    EXPECT_TRUE(HitsAt(Px(500, 500)).empty());
}

TEST_F(Raycast, AMaskCutsOffHitsOutsideIt) {
    auto& viewport = Element("viewport", *canvas, {0, 0}, {100, 100});
    viewport.gameObject().AddComponent<RectMask>();
    // The row spans y 50 to 250 and the viewport ends at 100, so 80 lies in both and 150 in the
    // row alone.
    auto& row = ImageAt("row", viewport, {0, 50}, {100, 200});  // sticks out above the viewport
    EXPECT_EQ(HitsAt(Px(50, 80)), std::vector<Graphic*>{&row});
    EXPECT_TRUE(HitsAt(Px(50, 150)).empty());
}

TEST_F(Raycast, DisabledCanvasTakesNoHits) {
    ImageAt("img", *canvas, {0, 0}, {100, 100});
    canvas->SetEnabled(false);
    EXPECT_TRUE(HitsAt(Px(50, 50)).empty());
}

TEST_F(Raycast, PointerOverUiFollowsTheFirstTouchElseTheMouse) {
    auto& blocker = ImageAt("blocker", *canvas, {0, 0}, {100, 100});
    blocker.color = Color::Clear();  // invisible, still blocks
    auto& events = EventSystem::current();

    Input::MoveMouse(Px(50, 50));
    Step();
    EXPECT_TRUE(events.IsPointerOverGameObject());

    // The touch lands off the blocker while the mouse still rests on it, so the query without an
    // id and the one for the mouse must differ.
    Input::TouchDown(0, Px(600, 600));
    Step();
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_TRUE(events.IsPointerOverGameObject(PointerEventData::kMouse));
    EXPECT_FALSE(events.IsPointerOverGameObject(0));

    Input::TouchUp(0, Px(600, 600));
    Step(2);
    EXPECT_TRUE(events.IsPointerOverGameObject());
}

// Within a frame everyone who asks shares one test per point; a point asked
// about after another, or a panel switched on in between, gets the right answer.
TEST_F(Raycast, TheSharedHitTestFollowsThePointAndThePanelsWithinAFrame) {
    class Asker : public Component {
    public:
        GameObject* panel = nullptr;
        Vec2 overPanel, overButton;
        std::vector<bool> answers;
        void Update() override {
            const EventSystem& events = EventSystem::current();
            // The third question repeats the first point after another one, so an answer kept for
            // the button must not be given for the panel. The fourth keeps the point and changes
            // only the panel, so the point alone cannot decide whether an answer may be reused.
            answers.push_back(events.AnyRaycastTargetAt(overPanel));
            answers.push_back(events.AnyRaycastTargetAt(overButton));
            answers.push_back(events.AnyRaycastTargetAt(overPanel));
            panel->SetActive(true);
            answers.push_back(events.AnyRaycastTargetAt(overPanel));
        }
    };
    auto& panel = ImageAt("panel", *canvas, {0, 0}, {100, 100});
    panel.gameObject().SetActive(false);
    ImageAt("button", *canvas, {300, 300}, {50, 50});
    auto& asker = GameObject::Create("asker").AddComponent<Asker>();
    // Update dereferences the panel, so it must be set before the first step.
    asker.panel = &panel.gameObject();
    asker.overPanel = Px(50, 50);
    asker.overButton = Px(320, 320);
    Input::MoveMouse(asker.overPanel);  // the event system's own test comes first, at the same point

    Step();
    EXPECT_EQ(asker.answers, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
