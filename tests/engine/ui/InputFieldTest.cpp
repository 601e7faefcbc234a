/*
 * Types into a text field through simulated keys and clicks and checks its text, its caret, what
 * it displays and the events it raises. The fixture builds a field with a text label and a
 * placeholder, and records the values passed to onValueChanged and onEndEdit in order. Tests set
 * the field's options, focus it with a click, feed it characters or keys one frame at a time and
 * then compare the text and the recorded events. Typing needs the focus first, whereas SetText
 * works without it.
 */
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class InputFieldTest : public ui_test::UiTest {
protected:
    InputFieldTest() {
        auto& box = ImageAt("field", *canvas, {100, 100}, {300, 40});
        field = &box.gameObject().AddComponent<InputField>();
        shown = &Element("Text", box, {0, 0}, {300, 40}).gameObject().AddComponent<Text>();
        hint = &Element("Placeholder", box, {0, 0}, {300, 40}).gameObject().AddComponent<Text>();
        hint->text = "Card Number";
        field->textComponent = shown;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { endEdits.push_back(s); });
        // Gives the tests something to click that is not part of the field.
        ImageAt("elsewhere", *canvas, {600, 600}, {50, 50});
    }

    void Focus() { Click(Px(150, 120)); }
    void Type(const std::string& text) {
        Input::TypeText(text);
        Step();
    }
    // The frame runs between press and release, so it sees the key go down; the release is picked
    // up by whichever frame comes next.
    void Tap(Key key) {
        Input::PressKey(key);
        Step();
        Input::ReleaseKey(key);
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> endEdits;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsAndClickingElsewhereEndsTheEdit) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), &field->gameObject());
    Type("ab");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(shown->text, "ab");
    EXPECT_FALSE(hint->enabled());

    Click(Px(610, 610));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"ab"});
    Type("c");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, ReturnEndsTheEditOnce) {
    Focus();
    Type("x");
    Tap(Key::Return);
    // One more frame after the edit has ended, to show that the end is not reported a second time.
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"x"});
}

TEST_F(InputFieldTest, ValueChangedRunsOncePerChange) {
    Focus();
    Type("ab");  // two characters in one frame: two changes
    field->SetText("ab");               // unchanged: silent
    field->SetTextWithoutNotify("abc");
    // Puts the caret behind the c, so that Backspace removes it and brings the text back to "ab".
    field->MoveTextEnd();
    Tap(Key::Backspace);
    field->SetText("");
    // The first two entries come from typing, the third from Backspace and the last from clearing;
    // the equal SetText and SetTextWithoutNotify leave no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "ab", ""}));
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, CaretKeysMoveAndEditAtTheCaret) {
    Focus();
    Type("abcd");
    EXPECT_EQ(field->caretPosition(), 4);
    // Two steps left put the caret between b and c. Backspace then takes the b before it and
    // leaves the caret at 1, and Delete takes the c after it without moving the caret.
    Tap(Key::Left);
    Tap(Key::Left);
    Tap(Key::Backspace);
    EXPECT_EQ(field->text(), "acd");
    EXPECT_EQ(field->caretPosition(), 1);
    Tap(Key::Delete);
    EXPECT_EQ(field->text(), "ad");
    Tap(Key::Home);
    Type("x");
    Tap(Key::End);
    Type("y");
    EXPECT_EQ(field->text(), "xady");
    Tap(Key::Home);
    Tap(Key::Backspace);  // nothing before the caret
    Tap(Key::Left);
    EXPECT_EQ(field->text(), "xady");
    EXPECT_EQ(field->caretPosition(), 0);
}

TEST_F(InputFieldTest, CharacterLimitCutsTypingAndSetText) {
    field->characterLimit = 4;
    Focus();
    Type("abcdef");
    EXPECT_EQ(field->text(), "abcd");
    field->SetText("123456");
    EXPECT_EQ(field->text(), "1234");
    field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // five two-byte letters
    // The limit counts letters, not bytes: of five letters in ten bytes, four letters in eight
    // bytes remain.
    EXPECT_EQ(field->length(), 4);
}

TEST_F(InputFieldTest, ContentTypesFilterTypedCharacters) {
    // Several rules depend on what is already in the field. A minus is taken only at the front, so
    // "-12a-3.4" becomes "-1234"; a second decimal point, a second @ and a doubled dot are
    // dropped. Name also changes characters: it sets the case of each word and reduces two spaces
    // to one.
    struct {
        ContentType type;
        const char* typed;
        const char* expected;
    } const cases[] = {
        {ContentType::Standard, "a b!", "a b!"},
        {ContentType::IntegerNumber, "-12a-3.4", "-1234"},
        {ContentType::DecimalNumber, "1.2.3x", "1.23"},
        {ContentType::Alphanumeric, "a b_1", "ab1"},
        {ContentType::Pin, "12ab-34", "1234"},
        {ContentType::Name, "john  SMITH1", "John Smith"},
        {ContentType::EmailAddress, "Me@x@y..z ", "Me@xy.z"},
    };
    Focus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears what the previous case left, since its last characters would affect which ones
        // are accepted next.
        field->SetText("");
        field->contentType = c.type;
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
    }
}

TEST_F(InputFieldTest, ValidatorCanReplaceOrRejectEachCharacter) {
    std::vector<int> positions;
    // The returned character is inserted in place of the typed one, and 0 drops it. This validator
    // rejects digits and turns capitals into small letters.
    field->onValidateInput = [&](const std::string& text, int index, char32_t c) -> char32_t {
        positions.push_back(index);
        EXPECT_EQ(static_cast<int>(text.size()), index);  // typing at the end
        if (c >= U'0' && c <= U'9') return 0;
        return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
    };
    Focus();
    Type("AbC1d");
    EXPECT_EQ(field->text(), "abcd");
    // The 1 is offered at index 3 and rejected, so the text does not grow and the d is offered at
    // index 3 as well.
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 3}));
}

TEST_F(InputFieldTest, ValidatorRunsAfterTheContentType) {
    field->contentType = ContentType::IntegerNumber;
    int calls = 0;
    field->onValidateInput = [&](const std::string&, int, char32_t c) {
        ++calls;
        return c;
    };
    Focus();
    Type("1x2");
    EXPECT_EQ(field->text(), "12");
    // The x is refused by the content type and does not reach the validator, which sees just the 1
    // and the 2.
    EXPECT_EQ(calls, 2);
}

TEST_F(InputFieldTest, PasswordsAreShownMasked) {
    field->contentType = ContentType::Password;
    Focus();
    Type("s3cr\xC3\xA9t");
    EXPECT_EQ(field->text(), "s3cr\xC3\xA9t");
    // One star per letter: the é takes two bytes, so seven bytes of text show as six stars.
    EXPECT_EQ(shown->text, "******");
    Tap(Key::Left);
    EXPECT_EQ(field->displayTextBeforeCaret(), "*****");
    field->contentType = ContentType::Standard;
    // The label is brought up to date explicitly here, as no frame runs between the new content
    // type and the check.
    field->ForceLabelUpdate();
    EXPECT_EQ(shown->text, "s3cr\xC3\xA9t");
}

TEST_F(InputFieldTest, ReadOnlyRefusesEditsButNotCode) {
    field->SetText("fixed");
    field->readOnly = true;
    Focus();
    Type("x");
    Tap(Key::Backspace);
    EXPECT_EQ(field->text(), "fixed");
    field->SetText("changed");
    EXPECT_EQ(field->text(), "changed");
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoFocus) {
    field->interactable = false;
    Focus();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, AListenerMayRewriteTextAndCaret) {
    // Groups digits in fours as they are typed, the way the card-number field does.
    field->onValueChanged.AddListener([this](const std::string& text) {
        std::string digits;
        for (char c : text)
            if (c != ' ') digits += c;
        std::string grouped;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            grouped += digits[i];
            if (i % 4 == 3) grouped += ' ';
        }
        int grown = static_cast<int>(grouped.size() - text.size());
        // Read before SetText, so that the new position is worked out from where typing left the
        // caret. After the 4, "1234" grows to "1234 " and the caret goes from 4 to 5; the 5 then
        // lands behind the space and leaves it at 6.
        int caret = field->caretPosition();
        if (grouped != text) {
            field->SetText(grouped);
            field->SetCaretPosition(caret + grown);
        }
    });
    Focus();
    Type("12345");
    EXPECT_EQ(field->text(), "1234 5");
    EXPECT_EQ(field->caretPosition(), 6);
    EXPECT_EQ(changes.back(), "1234 5");
}

TEST_F(InputFieldTest, SwitchingTheFieldOffEndsTheEdit) {
    Focus();
    Type("ab");
    // No frame follows: losing the focus and reporting the end of the edit both happen within this
    // call.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"ab"});
}

}  // namespace
