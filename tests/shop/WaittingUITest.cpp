// The waiting overlay: one cell per wait name, placed under the named
// parent or the overlay itself, its description line, the request rule, and
// what the front end draws of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "shop/ImageSpiner.hpp"
#include "shop/WaittingUI.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Sets up the overlay and, on a canvas of its own, a panel named CreditCardUI, so a test can tell
// a cell placed under a given parent from one placed under the overlay.
class WaittingUITest : public ::testing::Test {
protected:
    WaittingUITest() {
        // The cell template has to be registered before the first `Show`, which builds its cells
        // from it.
        engine::Prefab::Register(std::string(WaittingUI::kDefaultCellTemplate), WaittingUI::BuildDefaultCell);
        overlay = &GameObject::Create("WaittingUI").AddComponent<WaittingUI>();
        GameObject& screen = GameObject::Create("PanelCanvas");
        screen.AddComponent<engine::ui::Canvas>();
        panel = &GameObject::Create("CreditCardUI", &screen.transform());
        panel->AddComponent<engine::ui::RectTransform>().Stretch();
        app.Step(kFrame);
    }

    // `at` throws for a name that has no cell, so a missing cell fails the test at once. A hidden
    // cell is still found here.
    const WaittingUI::Cell& CellOf(const std::string& name) const { return *overlay->usedCells.at(name); }
    bool TextShown(const std::string& name) const { return CellOf(name).text_desc->gameObject().activeSelf(); }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Application app;
    WaittingUI* overlay = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(WaittingUITest, ANameKeepsOneCellPlacedUnderItsParentAndNamedAfterIt) {
    overlay->Show("CreditCardUI", &panel->transform(), "Paying...");
    overlay->Show("CreditCardUI", &panel->transform(), "Paying...");

    ASSERT_EQ(overlay->cells.size(), 1u);
    const WaittingUI::Cell& cell = CellOf("CreditCardUI");
    // The suffix is the parent's name, not the wait name. Both are CreditCardUI here; the cell
    // "Fresh" further down, named Waitting_WaittingUI, tells them apart.
    EXPECT_EQ(cell.gameObject->name, "Waitting_CreditCardUI");
    EXPECT_EQ(cell.gameObject->transform().parent(), &panel->transform());
    EXPECT_EQ(cell.text_desc->text, "Paying...");
    EXPECT_TRUE(TextShown("CreditCardUI"));
    EXPECT_TRUE(overlay->HasOpenedUI());
}

TEST_F(WaittingUITest, ShowingAgainWithoutADescriptionHidesTheTextLine) {
    overlay->Show("X", nullptr, "Loading");
    // An empty description does not keep the earlier "Loading": the text line goes, while the cell
    // itself stays open.
    overlay->Show("X", nullptr, "");
    EXPECT_FALSE(TextShown("X"));
    EXPECT_TRUE(CellOf("X").visible());
}

TEST_F(WaittingUITest, HidingANameNeverShownDoesNothingAndTheFirstHideOfASharedNameWins) {
    // Hiding an unknown name must not create a cell for it.
    overlay->Hide("never");
    EXPECT_TRUE(overlay->cells.empty());

    overlay->Show("DepositInfoUI", nullptr, "");  // two requests under one name
    overlay->Show("DepositInfoUI", nullptr, "");
    // Shows are not counted. After two of them a single hide closes the cell, so requests that
    // share a name end with whichever finishes first.
    overlay->Hide("DepositInfoUI");
    EXPECT_FALSE(overlay->HasOpenedUI());
    EXPECT_EQ(CellOf("DepositInfoUI").status, 0);
}

TEST_F(WaittingUITest, ADestroyedParentSendsNewCellsToTheOverlayWhileLiveCellsKeepTheirPlace) {
    GameObject& gone = GameObject::Create("Gone", &panel->transform());
    // Taken while the parent is alive; after the destroy and one frame it refers to nothing, and
    // `Show` treats it like a missing parent.
    Ref<Transform> goneRef(&gone.transform());
    overlay->Show("Kept", &panel->transform(), "");
    engine::Destroy(gone);
    app.Step(kFrame);

    overlay->Show("Fresh", goneRef, "");
    EXPECT_EQ(CellOf("Fresh").gameObject->transform().parent(), &overlay->transform());
    EXPECT_EQ(CellOf("Fresh").gameObject->name, "Waitting_WaittingUI");
    // The parent counts only when a cell is made: showing a live cell again with none does not
    // move it to the overlay.
    overlay->Show("Kept", nullptr, "");
    EXPECT_EQ(CellOf("Kept").gameObject->transform().parent(), &panel->transform());
}

TEST_F(WaittingUITest, ACellThatWentDownWithItsParentIsMadeAnewWhenItsNameShowsAgain) {
    GameObject& dialog = GameObject::Create("Dialog", &panel->transform());
    // The cell becomes a child of the dialog and is destroyed along with it, though its name stays
    // known to the overlay.
    overlay->Show("Dialog", &dialog.transform(), "");
    engine::Destroy(dialog);
    app.Step(kFrame);

    overlay->Show("Dialog", nullptr, "");
    EXPECT_TRUE(CellOf("Dialog").visible());
    // The new cell takes the place of the dead one; an entry left behind would make this two.
    EXPECT_EQ(overlay->cells.size(), 1u);
}

TEST_F(WaittingUITest, RequestsPreferTheAlternativeParentThenTheWaitName) {
    Ref<Transform> anchor(&panel->transform());
    // The third field is the alternative parent. Its object's name, CreditCardUI, becomes the key
    // of the cell in place of the wait name.
    WaittingUI::ShowRequest({"DepositInfoUI", nullptr, anchor, "Wait"});
    EXPECT_TRUE(overlay->usedCells.contains("CreditCardUI")) << "named after the alternative parent";
    EXPECT_FALSE(overlay->usedCells.contains("DepositInfoUI"));
    // The hide works out its key in the same way, so it needs the same alternative parent as the
    // show; the wait name alone would miss the cell.
    WaittingUI::HideRequest({"DepositInfoUI", nullptr, anchor, "Wait"});
    EXPECT_FALSE(overlay->HasOpenedUI());

    WaittingUI::ShowRequest({"", nullptr, nullptr, ""});
    // The one cell counted here is the hidden CreditCardUI from the first request.
    EXPECT_EQ(overlay->cells.size(), 1u) << "no name and no parent: nothing to show";
    WaittingUI::ShowRequest({"DepositInfoUI", nullptr, nullptr, ""});
    EXPECT_TRUE(CellOf("DepositInfoUI").visible());
}

TEST_F(WaittingUITest, TheFrontEndDrawsTheOpenCellOverTheWholeWindowAboveThePanels) {
    overlay->Show("DepositInfoUI", nullptr, "Connecting");
    app.RunFrames(30, kFrame);
    std::vector<engine::ui::UiDrawItem> items = engine::ui::UiDrawList::Collect();

    // Looks for the graphic on the cell's root object, which is the backdrop, not one of its
    // children.
    auto backdrop = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return &item.graphic->gameObject() == CellOf("DepositInfoUI").gameObject.get();
    });
    ASSERT_NE(backdrop, items.end());
    EXPECT_EQ(backdrop->screenRect, (engine::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                                                  static_cast<float>(engine::Screen::height())}));
    EXPECT_EQ(items.back().canvas, overlay->GetComponent<engine::ui::Canvas>()) << "the overlay draws last";
    auto spinner = std::find_if(items.begin(), items.end(), [](const auto& item) {
        return item.graphic->template GetComponent<ImageSpiner>() != nullptr;
    });
    ASSERT_NE(spinner, items.end());
    // 30 frames of 1/60 s at -200 degrees per second give -100. One frame is worth about 3.3
    // degrees, so the tolerance of 0.5 would catch a single missing or extra frame.
    EXPECT_NEAR(spinner->rotation, -100.0f, 0.5f) << "half a second at -200 degrees per second";

    overlay->Hide("DepositInfoUI");
    // Collected again without stepping a frame: a hidden cell leaves the draw list at once.
    items = engine::ui::UiDrawList::Collect();
    EXPECT_TRUE(std::none_of(items.begin(), items.end(), [&](const auto& item) {
        return item.canvas == overlay->GetComponent<engine::ui::Canvas>();
    }));
}

TEST_F(WaittingUITest, SpinnerTurnsInGameTimeAndStopsWhenTheGameIsPaused) {
    GameObject& image = GameObject::Create("Spinner", &panel->transform());
    image.AddComponent<engine::ui::RectTransform>();
    image.AddComponent<ImageSpiner>().speed = 90;
    app.RunFrames(60, kFrame);
    // One second at 90 degrees per second, 1.5 degrees per frame. The range of 87 to 91 accepts
    // both 60 turning frames (90) and 59 (88.5).
    EXPECT_NEAR(image.transform().localRotation(), 89.0f, 2.0f);

    engine::Time::SetTimeScale(0);
    app.RunFrames(60, kFrame);
    EXPECT_NEAR(image.transform().localRotation(), 89.0f, 2.0f);
    // The time scale is global, so it has to go back to 1 for the last part and for the tests that
    // follow.
    engine::Time::SetTimeScale(1);
    // Four more seconds add 360 degrees to the roughly 90 already there. Without wrapping the
    // angle would be near 450.
    app.RunFrames(240, kFrame);
    EXPECT_LT(std::abs(image.transform().localRotation()), 360.0f) << "the angle stays within one turn";
}

}  // namespace
