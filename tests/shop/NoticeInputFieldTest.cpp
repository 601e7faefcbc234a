// The validated input field: what each mode lets through, card-number
// grouping and expiry-date completion while typing, and the checks with
// their notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "shop/NoticeInputField.hpp"
#include "shop/PasswordShower.hpp"

namespace {

using engine::GameObject;

// Each test lays out its fields with Make, feeds them through simulated keys or SetValue, then
// reads back the value and the notice panel. Typed keys go into the static engine::Input and reach
// the focused field only when app.Step runs a frame, so Type and Backspace step the application
// themselves. SetValue needs no frame before its result is read. The date, card and mail checks
// run on fields of mode Null, so that the text is judged exactly as given, without the mode
// reshaping it first.
class NoticeInputFieldTest : public ::testing::Test {
protected:
    NoticeInputFieldTest() {
        // The input state is static and outlives a test, so it is reset here and again in the
        // destructor; a key left down would otherwise reach the next test's field.
        engine::Input::Reset();
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        app.Step(kFrame);
    }
    ~NoticeInputFieldTest() override { engine::Input::Reset(); }

    // An element laid out as the card form's: "Title", the input, and "Notice" with "W", "R" and "Text".
    NoticeInputField& Make(NIFType mode) {
        // The counter keeps the object names apart when one test makes several fields under the
        // same canvas.
        GameObject& cell = GameObject::Create("Field" + std::to_string(made_), &canvas->transform());
        cell.AddComponent<engine::ui::RectTransform>();
        GameObject::Create("Title", &cell.transform()).AddComponent<engine::ui::Text>();
        GameObject& box = GameObject::Create("Input", &cell.transform());
        box.AddComponent<engine::ui::RectTransform>().sizeDelta = {300, 40};
        box.AddComponent<engine::ui::Image>();
        auto& input = box.AddComponent<engine::ui::InputField>();
        input.textComponent = &GameObject::Create("Text", &box.transform()).AddComponent<engine::ui::Text>();
        GameObject& notice = GameObject::Create("Notice", &cell.transform());
        GameObject::Create("W", &notice.transform());
        GameObject::Create("R", &notice.transform());
        GameObject::Create("Text", &notice.transform()).AddComponent<engine::ui::Text>();
        ++made_;
        // The field is handed only the cell's transform, so the children are created before it.
        // Holding it by pointer keeps the returned reference valid when a later Make grows the
        // vector.
        fields_.push_back(std::make_unique<NoticeInputField>(cell.transform(), "Title text", mode));
        return *fields_.back();
    }
    // Typed one character a frame, as a player types.
    void Type(NoticeInputField& field, const std::string& text) {
        // Focus is taken on each call, so a test can type into several fields in turn. Sending one
        // character a frame makes the mode work on each intermediate value: "1229" passes through
        // "12/" on its way to "12/29".
        field.inputField->ActivateInputField();
        for (char c : text) {
            engine::Input::TypeText(std::string(1, c));
            app.Step(kFrame);
        }
    }
    void Backspace(NoticeInputField& field) {
        field.inputField->ActivateInputField();
        engine::Input::PressKey(engine::Key::Backspace);
        app.Step(kFrame);
        // The release gets its own frame, so a second Backspace counts as a new press and not as a
        // key still held.
        engine::Input::ReleaseKey(engine::Key::Backspace);
        app.Step(kFrame);
    }
    // A hidden panel is turned into the text "(hidden)", so one comparison covers both whether the
    // notice shows and what it says.
    static std::string Notice(const NoticeInputField& field) {
        return field.noticePanel->activeSelf() ? field.noticePanel->text_desc->text : "(hidden)";
    }
    static bool Warned(const NoticeInputField& field) {
        return field.noticePanel->activeSelf() && field.noticePanel->gob_w->activeSelf() && !field.noticePanel->gob_r->activeSelf();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    // Declared before fields_ because members are destroyed in reverse order: the fields go while
    // the application's objects still exist.
    engine::Application app;
    GameObject* canvas = nullptr;
    std::vector<std::unique_ptr<NoticeInputField>> fields_;
    int made_ = 0;
};

TEST_F(NoticeInputFieldTest, CardNumberIsGroupedWhileTypingAndDeletingNeverRegroups) {
    NoticeInputField& number = Make(NIFType::CardNumber);
    EXPECT_EQ(number.transform->Find("Title")->gameObject().GetComponent<engine::ui::Text>()->text, "Title text");
    Type(number, "1234");
    EXPECT_EQ(number.Value(), "1234 ");
    EXPECT_EQ(number.inputField->caretPosition(), 5) << "the caret goes after the space";
    Type(number, "5");
    EXPECT_EQ(number.Value(), "1234 5");
    Backspace(number);
    EXPECT_EQ(number.Value(), "1234 ");
    // Four digits are left after this deletion. If deleting regrouped them, the space would return
    // at once and the player could never get past it.
    Backspace(number);
    EXPECT_EQ(number.Value(), "1234") << "backspace over the space removes only the space";
    // The letter and the dash leave nothing behind. The 9 is the fifth digit, so the grouping puts
    // the space back in front of it.
    Type(number, "a-9");
    EXPECT_EQ(number.Value(), "1234 9") << "only digits and spaces are typed";

    NoticeInputField& pasted = Make(NIFType::CardNumber);
    // Set by code, the whole number is grouped in one go, with a space after the last group too:
    // 16 digits become 20 characters, and ToCardNumber gives the 16 back.
    pasted.SetValue("4242424242424242");
    EXPECT_EQ(pasted.Value(), "4242 4242 4242 4242 ");
    EXPECT_EQ(pasted.ToCardNumber(), "4242424242424242");
}

TEST_F(NoticeInputFieldTest, ExpiryDateIsCompletedWhileTyping) {
    // Left is what is typed, right what the field holds afterwards. "1" and "0" wait for a second
    // digit, while "13" loses its 3 because there is no such month. A slash after "1" pads it to
    // "01/", but after "0" or nothing it is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1"},     {"12", "12/"},   {"13", "1"},        {"0/", "0"},         {"1/", "01/"},
        {"/", ""},      {"1229", "12/29"}, {"122029", "12/2029"}, {"0", "0"},
        // A lone month digit that no second digit can follow.
        {"2", "02/"},   {"3", "03/"},    {"4", "04/"},       {"5", "05/"},        {"6", "06/"},
        {"7", "07/"},   {"8", "08/"},    {"9", "09/"},
    };
    for (const auto& [typed, shown] : cases) {
        NoticeInputField& date = Make(NIFType::CreditDate);
        Type(date, typed);
        EXPECT_EQ(date.Value(), shown) << "typed " << typed;
    }
    NoticeInputField& pasted = Make(NIFType::CreditDate);
    // Here no intermediate "12/" ever existed, so the slash has to be inserted between the month
    // and the digit already following it.
    pasted.SetValue("123");
    EXPECT_EQ(pasted.Value(), "12/3");
}

TEST_F(NoticeInputFieldTest, DateCheckNamesWhatIsWrong) {
    // The cases follow three kinds of failure: no slash after the month, a year of one or three
    // characters, and a year of the right length with an unacceptable value. "12//9" and "12/x9"
    // belong to the last kind, since two characters follow the first slash.
    const std::pair<const char*, std::string_view> cases[] = {
        {"12", NoticeInputField::kDateNotice},        {"1229", NoticeInputField::kDateNotice},
        {"12/2", NoticeInputField::kYearDigitsNotice}, {"12/203", NoticeInputField::kYearDigitsNotice},
        {"12/20", NoticeInputField::kYearNotice},     {"12/2100", NoticeInputField::kYearNotice},
        {"12//9", NoticeInputField::kYearNotice},    {"12/x9", NoticeInputField::kYearNotice},
    };
    for (const auto& [text, notice] : cases) {
        // In CreditDate mode "1229" would be completed to "12/29" and the missing slash could not
        // be tested.
        NoticeInputField& date = Make(NIFType::Null);
        date.SetValue(text);
        EXPECT_FALSE(date.CheckDateLen7(true)) << text;
        EXPECT_EQ(Notice(date), notice) << text;
        EXPECT_TRUE(Warned(date)) << text;
    }
    for (const char* text : {"00/30", "12/2029", "01/99"}) {
        NoticeInputField& date = Make(NIFType::Null);
        date.SetValue(text);
        EXPECT_TRUE(date.CheckDateLen7(true)) << text << " (the month is not checked)";
        // Called with true, a passed check shows the panel with gob_r. The card and mail tests
        // pass false, and there a success leaves the panel hidden while a failure still shows its
        // notice.
        EXPECT_TRUE(date.noticePanel->gob_r->activeSelf()) << text;
    }
}

TEST_F(NoticeInputFieldTest, CardNumberCheckNeedsFourteenLuhnValidDigits) {
    // The first number has a valid Luhn sum of 40 and fails only for its 13 digits. The second
    // sums to 80 once its spaces are ignored; changing the last digit to 1 makes 79, which is not
    // a multiple of ten.
    const std::pair<const char*, bool> cases[] = {
        {"4222222222222", false},       {"4242 4242 4242 4242", true}, {"4242424242424241", false},
        {"378282246310005", true},      {"", false},
    };
    for (const auto& [text, passes] : cases) {
        NoticeInputField& number = Make(NIFType::Null);
        number.SetValue(text);
        EXPECT_EQ(number.CheckCardNumber(false), passes) << text;
        EXPECT_EQ(Notice(number), passes ? "(hidden)" : std::string(NoticeInputField::kCardNumberNotice)) << text;
    }
}

TEST_F(NoticeInputFieldTest, MailCheckAcceptsOneAtADomainAndAShortEnding) {
    // The refused addresses each break one rule: no ending, two at signs, a one-letter ending, no
    // name, and nothing at all. Capitals pass the check itself, although Email mode would have
    // lowered them while typing.
    const std::pair<const char*, bool> cases[] = {
        {"ada@example.com", true}, {"ADA@Example.COM", true}, {"a.b-c_d@mail2.co.uk", true}, {"ada@example", false},
        {"ada@@example.com", false}, {"ada@example.c", false}, {"@example.com", false},     {"", false},
    };
    for (const auto& [text, passes] : cases) {
        NoticeInputField& mail = Make(NIFType::Null);
        mail.SetValue(text);
        EXPECT_EQ(mail.CheckEmail(false), passes) << text;
        EXPECT_EQ(Notice(mail), passes ? "(hidden)" : std::string(NoticeInputField::kEmailNotice)) << text;
    }
}

TEST_F(NoticeInputFieldTest, ModesFilterAndTransformTypedCharacters) {
    NoticeInputField& mail = Make(NIFType::Email);
    // Email mode lowers capitals and drops the space and the exclamation mark; InviteCode below
    // does the opposite with case and raises it.
    Type(mail, "Ada Keeper@X.io!");
    EXPECT_EQ(mail.Value(), "adakeeper@x.io");
    NoticeInputField& name = Make(NIFType::EnName);
    Type(name, "Ada 2Lovelace");
    EXPECT_EQ(name.Value(), "AdaLovelace");
    NoticeInputField& code = Make(NIFType::InviteCode);
    Type(code, "ab-12c");
    EXPECT_EQ(code.Value(), "AB12C");
    NoticeInputField& cvc = Make(NIFType::CVC);
    Type(cvc, "9a8 7");
    EXPECT_EQ(cvc.Value(), "987");
    cvc.SetValue("");
    EXPECT_EQ(cvc.Value(), "987") << "an empty value changes nothing";
}

TEST_F(NoticeInputFieldTest, NoticeClearsOnTypingUnlessTheFormKeepsIt) {
    NoticeInputField& cleared = Make(NIFType::CVC);
    NoticeInputField& kept = Make(NIFType::CVC);
    kept.InputClearNotice = false;
    for (NoticeInputField* f : {&cleared, &kept}) {
        f->SetValue("1");
        // One digit is too short for a CVC, so both fields start with the notice showing. No check
        // runs again after the "2", so what hides the notice is the typing itself.
        EXPECT_FALSE(f->CheckCVC(true));
        Type(*f, "2");
    }
    EXPECT_EQ(Notice(cleared), "(hidden)");
    EXPECT_EQ(Notice(kept), NoticeInputField::kCvcNotice);
}

TEST_F(NoticeInputFieldTest, PasswordShowerSwitchesBetweenPlainAndMaskedText) {
    NoticeInputField& password = Make(NIFType::Password);
    engine::Transform& box = password.inputField->transform();
    GameObject& show = GameObject::Create("OnShowPSW", &box);
    show.AddComponent<engine::ui::Button>();
    GameObject& hide = GameObject::Create("OnHidePSW", &box);
    hide.AddComponent<engine::ui::Button>();
    // The shower is given only the input field, so both buttons are put under the field's object
    // before it is constructed.
    PasswordShower shower(*password.inputField);
    password.SetValue("secret");
    password.inputField->contentType = engine::ui::ContentType::Password;

    show.GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(password.inputField->displayText(), "secret");
    EXPECT_FALSE(show.activeSelf());
    EXPECT_TRUE(hide.activeSelf());
    shower.OnHidePSW();
    EXPECT_EQ(password.inputField->displayText(), "******");
    EXPECT_TRUE(show.activeSelf());
}

}  // namespace
