// The whole purchase in the real in-app web view (WebKitGTK under a
// display): the sandbox's checkout page loads, the player's Pay or Cancel
// runs in the page, the end marker is seen in the page address, and the
// order is confirmed with the server before anything is credited.
#include <cstdlib>

#include "ShopFlowFixture.hpp"
#include "engine/input/Input.hpp"
#include "shop/ChargeLedger.hpp"

namespace shop_test {
namespace {

// Opens a checkout in a real web view and acts on it by running script in the page. Results are
// read from the game side: balances, notices and the requests the sandbox has seen.
class CheckoutWebKit : public ShopFlow {
protected:
    void SetUp() override {
        // Either an X11 or a Wayland display will do. Skipping in SetUp keeps the test body from
        // running at all, so a machine without a display reports a skip and not a failure.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "the web view needs a display";
    }

    WebViewCanvas& Checkout() { return *WebViewCanvas::Instance(); }
    // The checkout's page has loaded (the toolbar shows the last page event).
    bool PageShown(std::string_view fragment) {
        const WebViewCanvas& c = Checkout();
        // The text must begin with the finished event and also contain the fragment, so a page
        // that is still loading does not count. The null test on desc has to come before its text
        // is read.
        return c.InAppView() && c.desc && c.desc->text.starts_with("WebViewCanvas PageFinished:") &&
               c.desc->text.find(fragment) != std::string::npos;
    }
    void OpenPaypal(bool isPayCenter) {
        Boot(isPayCenter);
        TapPack(false, 1);
        PressPaypal();
        // Waiting for the page matters because the button that PressInPage clicks must exist by
        // then.
        ASSERT_TRUE(RunUntil([&] { return PageShown("/sandbox/pay/"); }, 30)) << "the checkout page did not load";
    }
    // What the player's finger does on the page.
    void PressInPage(const std::string& button) {
        // The button name is an element id, "pay" or "cancel". The script's result is ignored, as
        // the tests watch what the click causes in the game.
        Checkout().webView->EvaluateJavaScript("document.getElementById('" + button + "').click();",
                                               [](const engine::ScriptResult&) {});
    }
};

// The parameter picks the server: true is the pay center, false the game server.
class WebKitOnEitherServer : public CheckoutWebKit, public ::testing::WithParamInterface<bool> {};

TEST_P(WebKitOnEitherServer, PayInThePageCreditsTheWoodOnceAfterTheServerConfirms) {
    const bool isPayCenter = GetParam();
    OpenPaypal(isPayCenter);
    const int wood = Wood();
    PressInPage("pay");
    ASSERT_TRUE(RunUntil([&] { return Wood() != wood; }, 30));
    Settle();

    EXPECT_EQ(Wood(), wood + 500);
    EXPECT_EQ(Shown("Reward collected"), 1);
    // The two servers confirm an order through different requests, and whichever is in use must be
    // asked exactly once.
    EXPECT_EQ(Sent(isPayCenter ? "client/orders/query" : "charge/webview/commit"), 1);
    EXPECT_FALSE(Checkout().InAppView()) << "the view is closed once the order is confirmed";
    // An order that has been credited must leave the list of open orders.
    EXPECT_TRUE(ChargeLedger::OpenOrders().empty());
}

TEST_P(WebKitOnEitherServer, CancelInThePageSaysFailed) {
    const bool isPayCenter = GetParam();
    OpenPaypal(isPayCenter);
    const int wood = Wood();
    PressInPage("cancel");
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }, 30));
    Settle();
    EXPECT_EQ(Wood(), wood);
    EXPECT_EQ(Shown("Reward collected"), 0);
}

// The generator turns the flag into a readable ending, as in
// Servers/WebKitOnEitherServer.CancelInThePageSaysFailed/PayCenter.
INSTANTIATE_TEST_SUITE_P(Servers, WebKitOnEitherServer, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "PayCenter" : "GameServer"; });

TEST_F(CheckoutWebKit, CheckoutClosedBeforePayingCreditsNothing) {
    OpenPaypal(true);
    const int wood = Wood();
    ButtonAt(Checkout(), "MobilePlatform/Toolbar/Close").Press();
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }, 30));
    Settle();
    EXPECT_EQ(Wood(), wood);
    // The sandbox's own record is checked as well, since an unchanged balance alone would not show
    // what became of the order.
    EXPECT_EQ(sandbox.Orders().back().state, sandbox::OrderState::Paying) << "the order was never paid";
}

// The page itself reaching for what a checkout must not show: the view's
// navigation policy refuses it and the checkout ends as a failure.
TEST_F(CheckoutWebKit, PageGoingToAForbiddenAddressClosesTheCheckoutWithFailed) {
    OpenPaypal(true);
    const int wood = Wood();
    Checkout().webView->EvaluateJavaScript("location.href = 'data:text/html,<p>card number?</p>';",
                                           [](const engine::ScriptResult&) {});
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }, 30));
    Settle();
    EXPECT_EQ(Wood(), wood);
    EXPECT_FALSE(Checkout().InAppView());
    EXPECT_EQ(Sent("client/orders/query"), 0);
    EXPECT_EQ(ChargeLedger::OpenOrders().size(), 1u) << "the order is asked about at the next start";
}

TEST_F(CheckoutWebKit, CardCheckoutRunsThePayCenterScriptInThePageThenPays) {
    Boot(true);
    TapPack(true, 1);
    PressCard();
    Step();
    CreditCardUI& form = *CreditCardUI::Instance();
    auto type = [&](NoticeInputField& field, const std::string& text) {
        field.inputField->ActivateInputField();
        engine::Input::TypeText(text);
        Frame();
    };
    type(*form.if_cardnumber, "5555555555554444");
    type(*form.if_carddate, "1230");
    type(*form.if_cardcvc, "321");
    type(*form.if_firstname, "Ada");
    type(*form.if_lastname, "Keeper");
    type(*form.if_email, "ada@example.com");
    Frame();
    ASSERT_TRUE(form.btn_confirm->interactable);
    form.btn_confirm->Press();
    ASSERT_TRUE(RunUntil([&] { return PageShown("/sandbox/pay/"); }, 30));
    // Copied while the checkout is open, because the order is looked up again after the purchase
    // has ended.
    const std::string order = Checkout().webViewParams.order_no;
    // Pay is pressed only after the script has run; otherwise the purchase could finish before the
    // page had called it.
    ASSERT_TRUE(RunUntil([&] { return sandbox.FindOrder(order)->helperRuns > 0; }, 30))
        << "the helper script's function ran in the page";

    const int crystals = Crystals();
    PressInPage("pay");
    ASSERT_TRUE(RunUntil([&] { return Crystals() != crystals; }, 30));
    Settle();
    EXPECT_EQ(Crystals(), crystals + 2000);
    // The wait above accepts any count over zero. This check after settling is the one that
    // catches a second run.
    EXPECT_EQ(sandbox.FindOrder(order)->helperRuns, 1);
    EXPECT_FALSE(form.gameObject().activeSelf());
}

}  // namespace
}  // namespace shop_test
