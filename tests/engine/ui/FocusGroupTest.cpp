// A panel from the keyboard: the keys move a visible focus over its buttons
// and press the focused one, only the top-most panel hears them, and no key
// it acts on reaches the game behind it.
#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CancelButton.hpp"
#include "engine/ui/FocusGroup.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// What a game component reads of the keys the panels use, in its Update.
class KeyReader : public Component {
public:
    // Letters of the keys that went down, collected over all frames since the test began.
    std::string seen;

    // A key that a panel has spent no longer reads as down here, so an empty record shows that the
    // panels kept their keys.
    void Update() override {
        for (auto [key, letter] : {std::pair{Key::Tab, 'T'}, {Key::Up, 'U'}, {Key::Down, 'D'}, {Key::Left, 'L'},
                                   {Key::Right, 'R'}, {Key::Return, 'N'}, {Key::Space, 'S'}, {Key::Escape, 'E'}})
            if (Input::GetKeyDown(key)) seen += letter;
    }
};

// What MakePanel built; buttons follows the order of the letters, so index 0 is the first one the
// focus can reach.
struct Panel {
    Canvas* canvas = nullptr;
    FocusGroup* group = nullptr;
    std::vector<Button*> buttons;
};

class FocusGroupTest : public ui_test::UiTest {
protected:
    // The reader sits on an object of its own, outside the panels, so it keeps running while they
    // are hidden.
    FocusGroupTest() { reader = &GameObject::Create("game").AddComponent<KeyReader>(); }

    // A canvas whose buttons, named by the letters of `names`, stand in a
    // column; each press is written into `pressed`.
    Panel MakePanel(const std::string& name, int sortingOrder, const std::string& names) {
        Panel panel{&MakeCanvas(name, sortingOrder), nullptr, {}};
        // Buttons are 50 high and 80 apart: a stands at y 600, b at 520, c at 440 and d at 360.
        float y = 600;
        for (char letter : names) {
            auto& button = ImageAt(std::string(1, letter), *panel.canvas, {100, y}, {200, 50})
                               .gameObject()
                               .AddComponent<Button>();
            // The letter is captured by value, because the loop variable is gone by the time a
            // press runs this.
            button.onClick.AddListener([this, letter] { pressed += letter; });
            panel.buttons.push_back(&button);
            y -= 80;
        }
        panel.group = &panel.canvas->gameObject().AddComponent<FocusGroup>();
        // The group steps through its buttons in the order they are added here. With empty names
        // it has none, which one test relies on.
        for (Button* button : panel.buttons) panel.group->buttons.emplace_back(button);
        Step();
        return panel;
    }

    // Runs one frame with the key down and one after its release, so tapping the same key again is
    // a new press. Shift goes down before the key and comes up after it, and so is held in the
    // frame that reads the key.
    void Tap(Key key, bool shift = false) {
        if (shift) Input::PressKey(Key::LeftShift);
        Input::PressKey(key);
        Step();
        Input::ReleaseKey(key);
        if (shift) Input::ReleaseKey(Key::LeftShift);
        Step();
    }

    static std::string FocusedName(const Panel& panel) {
        const Button* button = panel.group->focused();
        return button ? button->gameObject().name : "none";
    }
    // The group's ring is shown around the button, drawn just beneath it.
    static bool RingShown(const FocusGroup& group, const Button& button) {
        const GameObject* ring = group.ring();
        if (!ring || !ring->activeInHierarchy()) return false;
        const auto& siblings = button.transform().parent()->children();
        // The button is a child of its own parent, so it is found; the check against begin keeps
        // at - 1 inside the list.
        const auto at = std::find(siblings.begin(), siblings.end(), &button.transform());
        if (at == siblings.begin() || *(at - 1) != &ring->transform()) return false;
        const Rect around = ring->GetComponent<RectTransform>()->ScreenRect();
        const Rect face = button.GetComponent<RectTransform>()->ScreenRect();
        // Larger on all four sides, so that a rim of the ring shows around the button, which
        // covers its middle.
        return around.x < face.x && around.y < face.y && around.x + around.w > face.x + face.w &&
               around.y + around.h > face.y + face.h;
    }

    KeyReader* reader = nullptr;
    std::string pressed;
};

TEST_F(FocusGroupTest, TheKeysMoveTheFocusOverThePressableButtonsAndWrapRound) {
    struct Case {
        const char* what;
        std::vector<std::pair<Key, bool>> taps;  // key, with Shift
        const char* focused;
    };
    // With a switched off, the focus circles over b, c and d. From b, three Tabs go c, d, b;
    // Shift+Tab wraps to d; Up and then Left go d, c.
    const std::vector<Case> cases{
        {"the panel opens on its first pressable button", {}, "b"},
        {"Tab steps over the one that cannot be pressed", {{Key::Tab, false}}, "c"},
        {"Down and Right step on too", {{Key::Down, false}, {Key::Right, false}}, "d"},
        {"the end wraps round to the start", {{Key::Tab, false}, {Key::Tab, false}, {Key::Tab, false}}, "b"},
        {"Shift+Tab steps back, wrapping round", {{Key::Tab, true}}, "d"},
        {"Up and Left step back too", {{Key::Up, false}, {Key::Left, false}}, "c"},
    };
    for (const Case& c : cases) {
        Panel panel = MakePanel("Panel", 10, "abcd");
        panel.buttons[0]->interactable = false;
        // MakePanel has already run a frame in which a could be pressed. Hiding and showing the
        // panel makes it choose its first focus again, this time with a off.
        panel.canvas->gameObject().SetActive(false);
        panel.canvas->gameObject().SetActive(true);
        Step();
        for (auto [key, shift] : c.taps) Tap(key, shift);
        EXPECT_EQ(FocusedName(panel), c.focused) << c.what;
        EXPECT_EQ(pressed, "") << c.what;
        // Hidden so that the next case's panel, which has the same sorting order, is the only one
        // shown.
        panel.canvas->gameObject().SetActive(false);
        Step();
    }
}

TEST_F(FocusGroupTest, ReturnAndSpacePressTheFocusedButtonAndNoKeyReachesTheGame) {
    Panel panel = MakePanel("Panel", 10, "ab");
    // Return presses a, Down moves to b and Space presses it. The four keys after that only move
    // the focus, so pressed ends as "ab".
    Tap(Key::Return);
    Tap(Key::Down);
    Tap(Key::Space);
    Tap(Key::Tab);
    Tap(Key::Up);
    Tap(Key::Left);
    Tap(Key::Right);
    EXPECT_EQ(pressed, "ab");
    EXPECT_EQ(reader->seen, "");

    panel.canvas->gameObject().SetActive(false);
    Tap(Key::Return);
    Tap(Key::Tab);
    EXPECT_EQ(pressed, "ab");
    EXPECT_EQ(reader->seen, "NT") << "with the panel hidden the keys are the game's again";
}

TEST_F(FocusGroupTest, ARingShowsTheFocusAndFollowsAClick) {
    Panel panel = MakePanel("Panel", 10, "abc");
    EXPECT_TRUE(RingShown(*panel.group, *panel.buttons[0]));
    Tap(Key::Tab);
    EXPECT_FALSE(RingShown(*panel.group, *panel.buttons[0]));
    EXPECT_TRUE(RingShown(*panel.group, *panel.buttons[1]));

    // Button c covers y 440 to 490, so this point lies on it. The click both presses c and brings
    // the focus there.
    Click(Px(150, 450));  // c
    Step();
    EXPECT_EQ(FocusedName(panel), "c");
    EXPECT_FALSE(RingShown(*panel.group, *panel.buttons[1]));
    EXPECT_TRUE(RingShown(*panel.group, *panel.buttons[2]));
    EXPECT_EQ(pressed, "c");

    panel.canvas->gameObject().SetActive(false);
    panel.canvas->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(FocusedName(panel), "a") << "shown again, the panel starts over";
    EXPECT_TRUE(RingShown(*panel.group, *panel.buttons[0]));
    EXPECT_FALSE(RingShown(*panel.group, *panel.buttons[2]));
}

TEST_F(FocusGroupTest, OnlyTheTopMostPanelShownHearsTheKeys) {
    Panel under = MakePanel("Under", 10, "ab");
    Panel over = MakePanel("Over", 20, "xy");
    // Over has the higher sorting order, 20 against 10, so Down moves its focus from x to y and
    // Return presses y, while Under stays on a.
    Tap(Key::Down);
    Tap(Key::Return);
    EXPECT_EQ(FocusedName(under), "a");
    EXPECT_EQ(pressed, "y");

    over.canvas->gameObject().SetActive(false);
    // Under goes on from a, where its focus was left: Down leads to b and Return presses it.
    Tap(Key::Down);
    Tap(Key::Return);
    EXPECT_EQ(pressed, "yb");
}

// A panel that reads its rows' keys itself (its Left and Right step values)
// keeps the panel beneath it from hearing them, and has them all, Escape too.
TEST_F(FocusGroupTest, AGroupWithoutButtonsShieldsThePanelBeneathAndLeavesItsPanelTheKeys) {
    Panel under = MakePanel("Under", 10, "ab");
    // Under could answer Escape with b, so an empty record below shows that Over's group holds
    // back this key as well.
    under.group->back = under.buttons[1];
    Panel over = MakePanel("Over", 20, "");
    Tap(Key::Down);
    Tap(Key::Return);
    Tap(Key::Escape);
    EXPECT_EQ(FocusedName(under), "a");
    EXPECT_EQ(pressed, "");
    EXPECT_EQ(reader->seen, "DNE") << "the keys are left to the panel on top";

    over.canvas->gameObject().SetActive(false);
    // Now Under is on top: Escape presses its way back, b, and is spent, so the reader's record
    // does not grow.
    Tap(Key::Escape);
    EXPECT_EQ(pressed, "b");
    EXPECT_EQ(reader->seen, "DNE");
}

TEST_F(FocusGroupTest, EscapePressesTheWayBackOfTheTopMostPanel) {
    Panel shop = MakePanel("Shop", 10, "s");
    // The two panels answer Escape by different means, Shop by a CancelButton and Pause by its
    // group's back. The higher one must win across both kinds.
    shop.canvas->gameObject().AddComponent<CancelButton>().buttons.emplace_back(shop.buttons[0]);
    Panel pause = MakePanel("Pause", 20, "rq");
    pause.group->back = pause.buttons[0];
    Tap(Key::Escape);
    EXPECT_EQ(pressed, "r");

    pause.canvas->gameObject().SetActive(false);
    Tap(Key::Escape);
    EXPECT_EQ(pressed, "rs") << "the cancel button of the panel beneath";
    EXPECT_EQ(reader->seen, "");
}

TEST_F(FocusGroupTest, TheStepAPanelAsksForFollowsTheKeysItReads) {
    struct Case {
        Key key;
        bool shift;
        FocusGroup::Arrows arrows;
        int step;
    };
    // UpDownOnly leaves Left and Right unread, with step 0, where All turns them into -1 and 1.
    // Space asks for no step even under All.
    for (const Case& c : {Case{Key::Tab, false, FocusGroup::Arrows::UpDownOnly, 1},
                          Case{Key::Tab, true, FocusGroup::Arrows::UpDownOnly, -1},
                          Case{Key::Down, false, FocusGroup::Arrows::UpDownOnly, 1},
                          Case{Key::Up, false, FocusGroup::Arrows::UpDownOnly, -1},
                          Case{Key::Right, false, FocusGroup::Arrows::UpDownOnly, 0},
                          Case{Key::Left, false, FocusGroup::Arrows::UpDownOnly, 0},
                          Case{Key::Right, false, FocusGroup::Arrows::All, 1},
                          Case{Key::Left, false, FocusGroup::Arrows::All, -1},
                          Case{Key::Space, false, FocusGroup::Arrows::All, 0}}) {
        if (c.shift) Input::PressKey(Key::LeftShift);
        Input::PressKey(c.key);
        // Begins an input frame without stepping the scene, so that AskedStep is the one to read
        // the key. It has to be called before GetKeyDown, since reading the step is what spends
        // the key.
        Input::BeginFrame();
        EXPECT_EQ(FocusGroup::AskedStep(c.arrows), c.step) << static_cast<int>(c.key) << " shift " << c.shift;
        EXPECT_EQ(Input::GetKeyDown(c.key), c.step == 0) << "a key read is spent, one not read is left";
        // Drops the key and Shift, which are still held, so that they do not carry over into the
        // next case.
        Input::Reset();
    }
}

}  // namespace
