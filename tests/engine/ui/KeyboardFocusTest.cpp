// The keyboard's one gate: while a field has the focus the game's key
// queries see nothing, and Escape walks back out: the field, then the
// top-most panel, and only then the game.
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CancelButton.hpp"
#include "engine/ui/InputField.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// What a game component reads of the keyboard in its Update.
class KeyReader : public Component {
public:
    std::string seen;  // one letter per frame: W down, w held, E escape, t text, - nothing

    // Adds one group and a space per frame, with ! for anyKeyDown. A fresh W with text gives "Wwt!
    // ", a held W gives "w " and a quiet frame "- ".
    void Update() override {
        std::string frame;
        if (Input::GetKeyDown(Key::W)) frame += 'W';
        if (Input::GetKey(Key::W)) frame += 'w';
        if (Input::GetKeyDown(Key::Escape)) frame += 'E';
        if (!Input::inputString().empty()) frame += 't';
        if (Input::anyKeyDown()) frame += '!';
        seen += frame.empty() ? "-" : frame;
        seen += ' ';
    }
};

class KeyboardFocusTest : public ui_test::UiTest {
protected:
    // The close button hides the panel and the CancelButton presses it on Escape, so a hidden
    // panel shows that Escape got that far. The reader stands outside the panel and goes on
    // running when it is hidden.
    KeyboardFocusTest() {
        panel = &MakeCanvas("Panel", 10);
        auto& box = ImageAt("field", *panel, {100, 100}, {300, 40});
        field = &box.gameObject().AddComponent<InputField>();
        closeButton = &ImageAt("close", *panel, {500, 100}, {40, 40}).gameObject().AddComponent<Button>();
        closeButton->onClick.AddListener([this] { panel->gameObject().SetActive(false); });
        panel->gameObject().AddComponent<CancelButton>().buttons.emplace_back(closeButton);
        reader = &GameObject::Create("game").AddComponent<KeyReader>();
    }

    void Frame() {
        // Cleared first, so that seen holds this one frame alone.
        reader->seen.clear();
        Step();
    }
    // The key is released without a further frame, so seen still shows the frame of the press when
    // the test reads it.
    void Tap(Key key, const std::string& text = "") {
        Input::PressKey(key);
        if (!text.empty()) Input::TypeText(text);
        Frame();
        Input::ReleaseKey(key);
    }

    Canvas* panel = nullptr;
    InputField* field = nullptr;
    Button* closeButton = nullptr;
    KeyReader* reader = nullptr;
};

TEST_F(KeyboardFocusTest, KeysTypedIntoAFieldNeverReachTheGame) {
    Click(Px(150, 120));
    ASSERT_TRUE(field->isFocused());
    Input::PressKey(Key::W);
    Input::TypeText("w");
    Frame();
    EXPECT_EQ(reader->seen, "- ");
    Frame();  // held
    EXPECT_EQ(reader->seen, "- ");
    EXPECT_EQ(field->text(), "w");

    Click(Px(900, 600));  // focus elsewhere: the held key reaches the game again
    ASSERT_FALSE(field->isFocused());
    // W went down while the field had the focus, so the game now finds it held but not newly
    // pressed: w, without W or !.
    Frame();
    EXPECT_EQ(reader->seen, "w ");
    // Released first so that the Tap is a new press, which the game sees in full: down, held, text
    // and any key.
    Input::ReleaseKey(Key::W);
    Tap(Key::W, "w");
    EXPECT_EQ(reader->seen, "Wwt! ");
    EXPECT_EQ(field->text(), "w");
}

TEST_F(KeyboardFocusTest, EscapeLeavesTheFieldThenClosesThePanelThenReachesTheGame) {
    Click(Px(150, 120));
    ASSERT_TRUE(field->isFocused());

    Tap(Key::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(reader->seen, "- ");

    Tap(Key::Escape);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(reader->seen, "- ");

    // Neither the field nor the panel is left to take the key, so the reader gets both its press
    // and anyKeyDown.
    Tap(Key::Escape);
    EXPECT_EQ(reader->seen, "E! ");
}

TEST_F(KeyboardFocusTest, EscapeGoesToTheTopMostPanelShown) {
    Canvas& over = MakeCanvas("Over", 20);
    auto& overClose = ImageAt("close", over, {10, 10}, {40, 40}).gameObject().AddComponent<Button>();
    overClose.onClick.AddListener([&over] { over.gameObject().SetActive(false); });
    auto& hidden = ImageAt("hidden", over, {60, 10}, {40, 40}).gameObject().AddComponent<Button>();
    // Listed first but hidden, and without a listener: if Escape chose it, Over would stay open
    // and the test would fail.
    hidden.gameObject().SetActive(false);
    auto& cancel = over.gameObject().AddComponent<CancelButton>();
    cancel.buttons = {Ref<Button>(&hidden), Ref<Button>(&overClose)};  // the first shown one is pressed
    Step();

    Tap(Key::Escape);
    EXPECT_FALSE(over.gameObject().activeSelf());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Tap(Key::Escape);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(KeyboardFocusTest, AFieldSwitchedOffGivesTheKeyboardBack) {
    Click(Px(150, 120));
    ASSERT_TRUE(Input::keyboardGated());
    // The field is switched off with its panel while it still has the focus. The gate must open by
    // itself, or the game would stay deaf with no field in sight to leave.
    panel->gameObject().SetActive(false);
    Step();
    EXPECT_FALSE(Input::keyboardGated());
    // No text is typed with this key, so the record has no t.
    Tap(Key::W);
    EXPECT_EQ(reader->seen, "Ww! ");
}

}  // namespace
