// The card form against the sandbox: the six live checks and the confirm
// button, the four next steps of the card launch with the sandbox's test
// cards, and card data kept out of every log line and the preference store.
#include "ShopFlowFixture.hpp"
#include "engine/input/Input.hpp"
#include "sandbox/HelperScripts.hpp"
#include "sandbox/TestCards.hpp"
#include "shop/ChargeLedger.hpp"

namespace shop_test {
namespace {

constexpr const char* kOtherCard = "5555555555554444";  // Luhn-valid: the in-app checkout
constexpr const char* kCvc = "987";

// Puts a space before each digit whose index is a non-zero multiple of four: 5555555555554444
// becomes "5555 5555 5555 4444", with no space at the end.
std::string Grouped(std::string_view digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 4 == 0) text += ' ';
        text += digits[i];
    }
    return text;
}

// Drives the card form from the shop to the end of a purchase. Tests open the form, fill its six
// fields through the input system and confirm, then compare the crystal balance, the messages
// shown and the requests the sandbox counted. The log is recorded alongside, and the destructor
// searches it after each test, so a new test gets the leak check without asking for it.
class CardFlow : public ShopFlow {
protected:
    // Whatever a test did, no card number reached a log line or the store.
    ~CardFlow() override {
        // This body runs before `log` and the base fixture are torn down, so the lines and the
        // store can still be read here. A further card used by a test has to be added to this list
        // to be covered.
        const std::vector<std::string_view> numbers{sandbox::TestCards::kPays, sandbox::TestCards::kRefused,
                                               sandbox::TestCards::kBrowser, kOtherCard};
        std::vector<std::string> texts = log.lines();
        texts.push_back(engine::Prefs::GetString(ChargeLedger::kOpenOrdersKey));
        texts.push_back(engine::Prefs::GetString(ChargeLedger::kCreditedOrdersKey));
        for (const std::string& text : texts) {
            for (std::string_view number : numbers) {
                EXPECT_EQ(text.find(number), std::string::npos) << text;
                // The field shows the number in groups of four, so a leak could carry the spaces;
                // a search for the bare digits would miss it.
                EXPECT_EQ(text.find(Grouped(number)), std::string::npos) << text;
            }
        }
    }

    CreditCardUI& Form() { return *CreditCardUI::Instance(); }

    // Shop → crystal pack 2 → deposit panel → credit card.
    void OpenForm() {
        Boot(true);
        TapPack(true, 2);
        PressCard();
        Step();
        ASSERT_TRUE(Form().gameObject().activeSelf());
        ASSERT_FALSE(DepositInfoUI::Instance()->gameObject().activeSelf());
    }
    // The text goes to the active field, so the field is activated first, and the frame lets it
    // take the text before another one is activated.
    void Type(NoticeInputField& field, std::string_view text) {
        field.inputField->ActivateInputField();
        engine::Input::TypeText(std::string(text));
        Frame();
    }
    // The date is typed as bare digits, month first; the field adds the slash. The email has
    // capitals on purpose, to show that the field lowers them.
    void Fill(std::string_view number, std::string_view date = "1229") {
        Type(*Form().if_cardnumber, number);
        Type(*Form().if_carddate, date);
        Type(*Form().if_cardcvc, kCvc);
        Type(*Form().if_firstname, "Ada");
        Type(*Form().if_lastname, "Keeper");
        Type(*Form().if_email, "Ada@Example.com");
        Frame();
    }
    bool ConfirmEnabled() { return Form().btn_confirm->interactable; }
    void Confirm() { Form().btn_confirm->Press(); }

    LogRecord log;
};

TEST_F(CardFlow, ConfirmIsEnabledOnlyWhileAllSixFieldsPass) {
    OpenForm();
    EXPECT_EQ(Form().text_amount->text, "$50") << "the form says what is to be paid";
    EXPECT_EQ(Form().if_carddate->transform->Find("Title")->gameObject().GetComponent<engine::ui::Text>()->text,
              "Valid Thru");
    EXPECT_FALSE(ConfirmEnabled());
    Fill(sandbox::TestCards::kPays);
    // The field adds a space after each full group, the last one included, while Grouped() does
    // not; hence the extra space.
    EXPECT_EQ(Form().if_cardnumber->Value(), Grouped(sandbox::TestCards::kPays) + " ");
    EXPECT_EQ(Form().if_carddate->Value(), "12/29");
    EXPECT_EQ(Form().if_email->Value(), "ada@example.com");
    EXPECT_TRUE(ConfirmEnabled());

    // Fill() ended in the email field, so the security code must be activated again for Backspace
    // to reach it. Losing one digit turns "987" into "98", and one failing field is enough to
    // disable the button.
    Form().if_cardcvc->inputField->ActivateInputField();
    engine::Input::PressKey(engine::Key::Backspace);
    Frame();
    engine::Input::ReleaseKey(engine::Key::Backspace);
    Frame();
    EXPECT_EQ(Form().if_cardcvc->Value(), "98");
    EXPECT_FALSE(ConfirmEnabled());
    EXPECT_EQ(Form().if_cardcvc->noticePanel->text_desc->text, NoticeInputField::kCvcNotice);
    EXPECT_TRUE(Form().if_cardcvc->noticePanel->activeSelf());
}

TEST_F(CardFlow, CardThatPaysCreditsThePackOnceAndClosesTheFormForGood) {
    OpenForm();
    // A six-digit date gives the year in full: "122030" must be sent as month 12 and year 2030.
    Fill(sandbox::TestCards::kPays, "122030");
    const int crystals = Crystals();
    Confirm();
    // No frame runs between the two presses, so the second arrives before the app has stepped on
    // from the first.
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return Crystals() != crystals; }));
    // Waiting only for the first change would miss a second credit; settling gives one time to
    // arrive, and the balance would then be 10000 up.
    Settle();

    EXPECT_EQ(Crystals(), crystals + 5000);
    EXPECT_EQ(Shown("Reward collected"), 1);
    EXPECT_EQ(Sent("payments/credit_card"), 1) << "a double tap on confirm sends one charge";
    EXPECT_EQ(Sent("client/orders/query"), 1);
    EXPECT_FALSE(Form().gameObject().activeSelf());
    EXPECT_FALSE(DepositInfoUI::Instance()->gameObject().activeSelf()) << "a paid card does not reopen the deposit panel";
    const sandbox::SeenRequest launch = *sandbox.LastRequest("payments/credit_card");
    EXPECT_EQ(*launch.params.Find("card_number"), "************4242") << "sent without spaces; the journal keeps the last four";
    EXPECT_EQ(*launch.params.Find("year"), "2030");
    EXPECT_EQ(*launch.params.Find("month"), "12");
}

TEST_F(CardFlow, RefusedCardSaysFailedAndLeavesTheFormWithItsInput) {
    OpenForm();
    Fill(sandbox::TestCards::kRefused);
    const int crystals = Crystals();
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }));
    // The balance is compared after settling, so a credit that came later than the message would
    // be noticed.
    Settle();

    EXPECT_EQ(Crystals(), crystals);
    EXPECT_TRUE(Form().gameObject().activeSelf());
    EXPECT_EQ(Form().if_firstname->Value(), "Ada");
    ButtonAt(Form(), "No_Main/_OnClose_").Press();
    Step();
    EXPECT_TRUE(DepositInfoUI::Instance()->gameObject().activeSelf()) << "closing returns to the deposit panel";
    EXPECT_EQ(DepositInfoUI::Instance()->text_amount->text, "$50");
}

TEST_F(CardFlow, BrowserStepIsQueriedOnceWhenThePlayerComesBack) {
    OpenForm();
    Fill(sandbox::TestCards::kBrowser);
    const int crystals = Crystals();
    Confirm();
    // The launch's answer turns this flag on; only then is the page's address read from `opened`.
    ASSERT_TRUE(RunUntil([&] { return CreditCardUI::IsBrowserMode; }));
    ASSERT_FALSE(opened.empty());
    const std::string page = opened.back();
    EXPECT_NE(page.find("/sandbox/pay/"), std::string::npos);

    // The payment is decided at the sandbox while the player is away, so the query made on return
    // finds it already paid.
    Decide(page, true);
    engine::OS::NotifyPause(true);
    // Gives a query wrongly sent on leaving the time to reach the sandbox before the count is
    // taken.
    Settle();
    EXPECT_EQ(Sent("client/orders/query"), 0) << "leaving for the browser asks nothing";
    engine::OS::NotifyPause(false);
    ASSERT_TRUE(RunUntil([&] { return Crystals() != crystals; }));
    // Leaving and returning a second time, after the credit, must neither ask again nor pay again.
    engine::OS::NotifyPause(true);
    engine::OS::NotifyPause(false);
    Settle();
    EXPECT_EQ(Crystals(), crystals + 5000);
    EXPECT_EQ(Sent("client/orders/query"), 1);
}

TEST_F(CardFlow, InAppCheckoutInjectsThePayCenterScriptIntoItsPageOnly) {
    // Declared before the form is confirmed, so the web view the checkout makes is a fake whose
    // loads and scripts the test can read.
    engine::FakeWebViews fakes;
    OpenForm();
    Fill(kOtherCard);
    Confirm();
    // The order matters: last() is asked for only once a view exists.
    ASSERT_TRUE(RunUntil([&] { return !fakes.views.empty() && !fakes.last().loads.empty(); }));
    engine::FakeWebView& page = fakes.last();
    ASSERT_EQ(page.loads.size(), 1u);
    page.Navigate(sandbox.url() + "/elsewhere");
    Step(2);
    EXPECT_TRUE(page.scripts.empty()) << "a page without the script's fragment gets nothing";

    // The address the checkout loaded first, the one whose page should get the script.
    page.Navigate(page.loads.front());
    Step(2);
    ASSERT_EQ(page.scripts.size(), 1u);
    EXPECT_EQ(page.scripts[0].kind, engine::ScriptKind::Add);
    EXPECT_EQ(page.scripts[0].text, sandbox::HelperScripts::CardCheckoutScript());
    // Scripts go out one at a time: the second appears after the first is answered, and a failed
    // answer to the delayed call brings the direct one, "all();".
    page.AnswerScript(0, true);
    Step(2);
    ASSERT_EQ(page.scripts.size(), 2u);
    EXPECT_EQ(page.scripts[1].text, "setTimeout(all,1000);");
    page.AnswerScript(1, false, "ReferenceError");
    Step(2);
    ASSERT_EQ(page.scripts.size(), 3u);
    EXPECT_EQ(page.scripts[2].text, "all();");

    const int crystals = Crystals();
    // Decide() returns the address the page goes to after the decision. Navigating there is how
    // the app learns the outcome, with no pause and resume as in the browser step.
    page.Navigate(Decide(page.loads.front(), true));
    ASSERT_TRUE(RunUntil([&] { return Crystals() != crystals; }));
    Settle();
    EXPECT_EQ(Crystals(), crystals + 5000);
    EXPECT_FALSE(Form().gameObject().activeSelf());
    EXPECT_FALSE(DepositInfoUI::Instance()->gameObject().activeSelf());
}

}  // namespace
}  // namespace shop_test
