// The purchase flows against the sandbox, with the scripted web view: from
// the tap on a pack to the credit, on both servers, and what keeps money
// from being credited twice, on the page alone, or lost.
#include "ShopFlowFixture.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/input/Input.hpp"
#include "engine/core/Time.hpp"
#include "shop/ChargeLedger.hpp"
#include "world/GameManager.hpp"

namespace shop_test {
namespace {

// A purchase is driven from the shop to its outcome, with the test playing both the player and the
// web page. OpenCheckout boots a run and brings the scripted view to the checkout page; Decide
// then pays or cancels at the sandbox, and navigating to the address it returns is how the game
// learns of the end. Tests wait for the wood or the message line to change, then Settle, so that a
// late second credit or request would still be counted. Kill followed by Boot keeps the preference
// store, which is how open orders reach the next run.
class PaypalFlow : public ShopFlow {
protected:
    // Shop → wood pack 3 → deposit panel → PayPal, tapped twice in one frame.
    engine::FakeWebView& OpenCheckout(bool isPayCenter) {
        Boot(isPayCenter);
        // Counted before the pack is tapped, because opening the deposit panel may already create
        // the view. Counted afterwards, that view would not be new and the wait below would time
        // out.
        const std::size_t made = fakes.views.size();
        TapPack(false, 3);
        for (const auto& button : Shop().packButtons)
            EXPECT_FALSE(button->looksUnavailable) << "online, the packs look as pressable as they are";
        EXPECT_TRUE(DepositInfoUI::Instance()->gameObject().activeSelf());
        EXPECT_EQ(DepositInfoUI::Instance()->text_amount->text, "$100");
        PressPaypal();
        // No frame runs between the two presses, so the second arrives before the first has had a
        // frame to change anything.
        PressPaypal();
        // The view may have been made ahead, behind the deposit panel: the checkout's is the one that loads.
        EXPECT_TRUE(RunUntil([&] { return fakes.views.size() > made && !fakes.last().loads.empty(); }));
        engine::FakeWebView& page = fakes.last();
        // The test moves the scripted view to the address it was asked to load. From then on
        // page.url is the checkout page, which Decide posts to.
        page.Navigate(page.loads.front());
        Step(2);
        return page;
    }
    // Both paths have to be listed in kApis: Sent looks up the count taken at the start of the
    // test with at(), which throws for a path that is not there.
    std::string Launch(bool isPayCenter) const { return isPayCenter ? "payments/paypal" : "charge/create/"; }
    std::string Confirm(bool isPayCenter) const { return isPayCenter ? "client/orders/query" : "charge/webview/commit"; }

    // Closed views stay in the list, so tests compare its size with an earlier count to tell
    // whether a new view was made.
    engine::FakeWebViews fakes;
};

class PaypalOnEitherServer : public PaypalFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(PaypalOnEitherServer, PaidCheckoutCreditsThePackOnceAfterTheServerConfirms) {
    const bool isPayCenter = GetParam();
    engine::FakeWebView& page = OpenCheckout(isPayCenter);
    const int wood = Wood();
    EXPECT_EQ(Sent(Launch(isPayCenter)), 1) << "a double tap sends one charge";
    EXPECT_TRUE(WebViewCanvas::Instance()->gameObject().activeSelf());

    // This posts straight to the sandbox, outside the game. The order is now paid there while the
    // game's view still stands on the checkout page.
    const std::string end = Decide(page.url, true);
    // 120 frames are two seconds of game time, in which a credit given without seeing the end
    // address would show up.
    Step(120);
    EXPECT_EQ(Wood(), wood) << "nothing is credited before the game sees the end of the page";
    page.Navigate(end);
    ASSERT_TRUE(RunUntil([&] { return Wood() != wood; }));
    // The wait above stops at the first change of the wood. Settling lets a second credit or
    // confirmation arrive, so the exact counts below mean something.
    Settle();

    EXPECT_EQ(Wood(), wood + 10000);
    EXPECT_EQ(Shown("Reward collected"), 1);
    EXPECT_EQ(Sent(Confirm(isPayCenter)), 1);
    EXPECT_TRUE(page.closed);
    EXPECT_FALSE(WebViewCanvas::Instance()->gameObject().activeSelf());
    // The pay center's confirmed PayPal order closes the deposit panel; the game server's leaves it.
    EXPECT_EQ(DepositInfoUI::Instance()->gameObject().activeSelf(), !isPayCenter);
    EXPECT_TRUE(ChargeLedger::OpenOrders().empty());
}

TEST_P(PaypalOnEitherServer, CancelledCheckoutSaysFailedAndCreditsNothing) {
    const bool isPayCenter = GetParam();
    engine::FakeWebView& page = OpenCheckout(isPayCenter);
    const int wood = Wood();
    // A cancelled page also has an end address, so the server is asked here as well, and its
    // answer is what lets the ledger drop the order.
    page.Navigate(Decide(page.url, false));
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }));
    Settle();

    EXPECT_EQ(Wood(), wood);
    EXPECT_EQ(Shown("Reward collected"), 0);
    EXPECT_EQ(Sent(Confirm(isPayCenter)), 1);
    EXPECT_TRUE(ChargeLedger::OpenOrders().empty()) << "a cancelled order is settled";
    EXPECT_EQ(DepositInfoUI::Instance()->text_outcome->text, "Payment cancelled: nothing was charged.");
}

TEST_P(PaypalOnEitherServer, CheckoutClosedBeforePayingIsConfirmedOnceAndCreditsNothing) {
    const bool isPayCenter = GetParam();
    OpenCheckout(isPayCenter);
    const int wood = Wood();
    // No end address was seen, yet the server is still asked once, because the game alone can't
    // tell whether the order was paid.
    ButtonAt(*WebViewCanvas::Instance(), "MobilePlatform/Toolbar/Close").Press();
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }));
    Settle();

    EXPECT_EQ(Wood(), wood);
    EXPECT_EQ(Sent(Confirm(isPayCenter)), 1);
    std::optional<sandbox::SeenRequest> confirm = sandbox.LastRequest(Confirm(isPayCenter));
    ASSERT_TRUE(confirm);
    if (isPayCenter) {
        // "0" reports that the game did not see a paid end; after a detected one the same field
        // carries "1".
        EXPECT_EQ(*confirm->params.Find("pay_status"), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, PaypalOnEitherServer, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "PayCenter" : "GameServer"; });

// What a hostile pay center could answer a launch with, or a page could go to.
struct RefusalCase {
    const char* address;
    bool fromLaunch;  // the launch answer's address, or the page's own navigation
};

class RefusedCheckoutAddress : public PaypalFlow, public ::testing::WithParamInterface<RefusalCase> {};

// A normal checkout is opened first, so there is a real order to be left open when the address is
// refused.
TEST_P(RefusedCheckoutAddress, ClosesTheCheckoutWithFailedAndLeavesTheOrderToTheNextStart) {
    const RefusalCase& c = GetParam();
    LogRecord log;
    engine::FakeWebView& page = OpenCheckout(true);
    WebViewCanvas& checkout = *WebViewCanvas::Instance();
    const int wood = Wood();
    if (c.fromLaunch) {
        // Copying the current parameters keeps the order and changes only the address, as if the
        // launch had answered with it.
        WebViewCanvas::WebViewParams hostile = checkout.webViewParams;
        hostile.url = c.address;
        checkout.Show(checkout.commodity, hostile);
    } else {
        page.Navigate(c.address);
    }
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }));
    Settle();

    EXPECT_EQ(Wood(), wood);
    EXPECT_FALSE(checkout.gameObject().activeSelf());
    EXPECT_FALSE(checkout.InAppView());
    // The one load is the proper checkout page from OpenCheckout.
    EXPECT_EQ(page.loads.size(), 1u) << "the refused address never reaches the view";
    // Unlike the Close button, a refusal sends no confirmation. The order therefore stays in the
    // ledger, where the next start finds it.
    EXPECT_EQ(Sent("client/orders/query"), 0);
    EXPECT_EQ(ChargeLedger::OpenOrders().size(), 1u);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("WebViewCanvas: refused") != std::string::npos; }),
              1);
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedCheckoutAddress,
                         ::testing::Values(RefusalCase{"file:///etc/passwd", true}, RefusalCase{"javascript:alert(1)", true},
                                           RefusalCase{"data:text/html,<b>pay</b>", true},
                                           RefusalCase{"http://pay.example.com/", true},
                                           RefusalCase{"file:///etc/passwd", false},
                                           RefusalCase{"data:text/html,<b>pay</b>", false}));

TEST_F(PaypalFlow, ThePlayersToolbarShowsThePackTheDevelopersTheTools) {
    for (bool tools : {false, true}) {
        // Boot passes this flag to the run, so it has to be set before OpenCheckout.
        developer = tools;
        engine::FakeWebView& page = OpenCheckout(true);
        WebViewCanvas& checkout = *WebViewCanvas::Instance();
        engine::Transform& bar = *checkout.transform().Find("MobilePlatform/Toolbar");
        for (const char* control : {"InputField", "Go", "DescScrollView"})
            EXPECT_EQ(bar.Find(control)->gameObject().activeInHierarchy(), tools) << control;
        EXPECT_EQ(checkout.text_product->gameObject().activeInHierarchy(), !tools);
        EXPECT_EQ(checkout.text_product->text, "10.0K Wood for $100");
        EXPECT_TRUE(bar.Find("Back")->gameObject().activeInHierarchy());
        EXPECT_TRUE(bar.Find("Close")->gameObject().activeInHierarchy());
        EXPECT_FALSE(checkout.gob_Editor->activeSelf()) << "the page is in the game: no test panel";
        const engine::Rect area = checkout.PageArea();
        // The area spans the full width of 1280 and ends at the bottom edge, 720, so only the
        // toolbar's strip is left uncovered.
        EXPECT_EQ(page.frame, area) << "the page is placed over its area";
        EXPECT_EQ(area.w, 1280);
        EXPECT_GT(area.y, 0) << "below the toolbar";
        EXPECT_EQ(area.y + area.h, 720);
        // Boot constructs the new run before its assignment destroys the old one. Killing the run
        // here keeps two applications from existing at once in the second pass.
        Kill();
    }
}

TEST_F(PaypalFlow, TheDepositPanelMakesTheCheckoutsViewAheadAndClosingItWithoutPayingClosesThatView) {
    Boot(true);
    TapPack(false, 3);
    Step(2);
    ASSERT_EQ(fakes.views.size(), 1u) << "made behind the deposit panel, before any tap";
    EXPECT_FALSE(fakes.last().visible);
    ButtonAt(*DepositInfoUI::Instance(), "No_Main/OnClose").Press();
    Step();
    EXPECT_TRUE(fakes.last().closed) << "no hidden window is left behind";

    TapPack(false, 3);
    Step(2);
    // The closed view is still counted, so two means that exactly one new view was made for the
    // reopened panel.
    ASSERT_EQ(fakes.views.size(), 2u);
    PressPaypal();
    EXPECT_TRUE(RunUntil([&] { return !fakes.last().loads.empty(); }));
    EXPECT_EQ(fakes.views.size(), 2u) << "the checkout shows the view made ahead";
    EXPECT_TRUE(fakes.last().visible);
}

TEST_F(PaypalFlow, ACheckoutClosedUnpaidHasTheNextOnesViewMadeAhead) {
    OpenCheckout(true);
    // This count includes the view the first checkout used; the one made ahead for the next try is
    // the single addition expected below.
    const std::size_t made = fakes.views.size();
    ButtonAt(*WebViewCanvas::Instance(), "MobilePlatform/Toolbar/Close").Press();
    Settle();
    ASSERT_TRUE(DepositInfoUI::Instance()->gameObject().activeSelf()) << "back on the deposit panel";
    EXPECT_TRUE(RunUntil([&] { return fakes.views.size() == made + 1; })) << "the next view is made behind the panel";
    EXPECT_FALSE(fakes.last().visible);

    PressPaypal();
    EXPECT_TRUE(RunUntil([&] { return !fakes.last().loads.empty(); }));
    EXPECT_EQ(fakes.views.size(), made + 1) << "the second checkout shows the view made ahead";
    EXPECT_TRUE(fakes.last().visible);
}

TEST_F(PaypalFlow, EndDetectedAndThenClosedConfirmsOnce) {
    engine::FakeWebView& page = OpenCheckout(true);
    page.Navigate(Decide(page.url, true));
    // 70 frames are a little over a second of game time, enough for the end to be noticed before
    // Close is pressed. Both events lead to a confirmation, and only the first may send it.
    Step(70);
    ButtonAt(*WebViewCanvas::Instance(), "MobilePlatform/Toolbar/Close").Press();
    Settle();
    EXPECT_EQ(Sent("client/orders/query"), 1);
    // The status comes from the detected end, not from the Close that followed; closing alone
    // would have sent "0".
    EXPECT_EQ(*sandbox.LastRequest("client/orders/query")->params.Find("pay_status"), "1");
    EXPECT_FALSE(DepositInfoUI::Instance()->gameObject().activeSelf()) << "paid: the panels are closed";
    for (const auto& view : fakes.views) EXPECT_TRUE(view->closed) << "and no view waits hidden for another try";
}

TEST_F(PaypalFlow, TheWorldWaitsThroughAMinuteOfCheckoutWhileThePurchaseGoesOn) {
    engine::FakeWebView& page = OpenCheckout(true);
    DayNightManager& clock = *DayNightManager::instance;
    clock.time = DayNightManager::kNightStart - 5;  // five seconds of play before nightfall
    const int day = clock.dayNum;
    const int wood = Wood();

    // 3600 frames are a minute of game time, twelve times what the clock needs to reach night if
    // it were running.
    Step(60 * 60);
    EXPECT_FALSE(clock.isNight) << "no night falls while the player pays";
    EXPECT_FLOAT_EQ(clock.time, DayNightManager::kNightStart - 5);
    EXPECT_EQ(clock.dayNum, day);

    page.Navigate(Decide(page.url, true));
    ASSERT_TRUE(RunUntil([&] { return Wood() != wood; })) << "the end check runs on while the world waits";
    EXPECT_EQ(Shown("Reward collected"), 1);
    EXPECT_FALSE(engine::Time::worldWaits()) << "the paid order closed every panel";
    // Six seconds exceed the five that were left before nightfall, so night must come if the clock
    // resumed where it stopped.
    Step(6 * 60);
    EXPECT_TRUE(clock.isNight) << "the world runs again once the panels are closed";
}

// With no field focused the keys still belong to the panel, not to the game
// waiting behind it; only the sound's switch goes through.
TEST_F(PaypalFlow, KeysBehindAnOpenPanelReachNoGameActionButMute) {
    Boot(true);
    TapPack(false, 1);
    ASSERT_TRUE(DepositInfoUI::Instance()->gameObject().activeSelf());
    engine::Transform& player = engine::FindObjectsOfType<PlayerShooter>().front()->transform();
    const engine::Vec2 where = player.position();
    engine::AudioSystem& audio = engine::Application::Current().GetSystem<engine::AudioSystem>();
    const bool muted = audio.muted();

    engine::Input::PressKey(engine::Key::W);
    // Half a second with the key held would move the character visibly if the key got through.
    Step(30);
    engine::Input::ReleaseKey(engine::Key::W);
    // Each key is down for one frame and up for the next, so a switch flips once and the mute
    // state must differ from the one read before.
    for (engine::Key key : {engine::Key::Num4, engine::Key::M}) {
        engine::Input::PressKey(key);
        Step();
        engine::Input::ReleaseKey(key);
        Step();
    }
    EXPECT_EQ(player.position(), where) << "the character stays put";
    EXPECT_FALSE(GameManager::instance->isBuildingUnderPlacement) << "no ballista picked up behind the panel";
    EXPECT_NE(audio.muted(), muted) << "the sound's switch still works";
    EXPECT_TRUE(DepositInfoUI::Instance()->gameObject().activeSelf());
}

TEST_F(PaypalFlow, AnOpenOrderTheServerNoLongerKnowsIsClosedWithOneLine) {
    // Recording starts before Boot, because the order is asked about while the game starts.
    LogRecord log;
    // The order is written to the ledger before any run exists, and the sandbox has never seen its
    // number. An order the server does know but that is unpaid would stay open instead.
    ChargeLedger::Open({ChargeLedger::kPayCenter, "PC-GONE-1", DepositInfoUI::channel_key_paypal,
                        Ads::ToCommodity(Ads::GetWoodChargeData(1))});
    Boot(true);
    Settle();
    EXPECT_TRUE(ChargeLedger::OpenOrders().empty());
    // The player started no purchase in this run, so the message line stays quiet and only the log
    // tells of it.
    EXPECT_EQ(Shown("Failed"), 0);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("PC-GONE-1 is unknown to the server") != std::string::npos; }),
              1);
}

TEST_F(PaypalFlow, WithoutAServerTheShopSaysItIsOffline) {
    // The fixture's constructor pointed this at the sandbox; it has to be emptied before Boot
    // hands the settings to the run.
    settings.payCenterUrl.clear();
    Boot(true);
    engine::GameObject::Find("ShopButton")->GetComponent<engine::ui::Button>()->Press();
    Step();
    EXPECT_TRUE(Shop().offlineText->gameObject().activeInHierarchy());
    auto* pack = Root("ShopWindow").Find("Panel/WoodPacks/Pack1")->gameObject().GetComponent<engine::ui::Button>();
    // Comparing with the charge lists also shows that the loop below has buttons to look at.
    EXPECT_EQ(Shop().packButtons.size(), Ads::woodChargeDataList.size() + Ads::crystalChargeDataList.size());
    for (const auto& button : Shop().packButtons)
        EXPECT_EQ(button->currentState(), engine::ui::SelectionState::Disabled) << "every pack looks unavailable";
    // The button only looks disabled. The press has to reach it, since that is what brings up the
    // offline message.
    pack->Press();
    Step(2);
    EXPECT_EQ(Shown(Ads::kOfflineMessage), 1) << "and a press says why";
    EXPECT_FALSE(DepositInfoUI::Instance()->gameObject().activeSelf()) << "no panel that could do nothing";
}

// As a player trying the game twice with the sandbox does: both are killed
// after the payment, and the sandbox comes back on another port.
TEST_F(PaypalFlow, OrderPaidBeforeTheGameAndTheSandboxWereKilledIsCreditedAfterBothRestart) {
    // The process number keeps test processes running side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nk-shop-sandbox-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The test needs a server it can end, so it doesn't use the shared one. Sent and
    // sandbox.Orders() look at the shared server and would see nothing of this order.
    auto own = std::make_unique<sandbox::SandboxServer>(SandboxSettings());
    ASSERT_TRUE(own->KeepOrdersIn(folder));
    ASSERT_TRUE(own->Start());
    settings.payCenterUrl = own->url();
    engine::FakeWebView& page = OpenCheckout(true);
    Decide(page.url, true);
    Kill();
    // The assignment destroys the first server before the second reads the folder or starts, so
    // the orders can only come from what was kept on disk.
    own = std::make_unique<sandbox::SandboxServer>(SandboxSettings());
    ASSERT_TRUE(own->KeepOrdersIn(folder));
    ASSERT_TRUE(own->Start());
    // The new server's address has to be read again, because its port may differ from the one the
    // order was made on.
    settings.payCenterUrl = own->url();

    Boot(true);
    // The baseline is the constant and not Wood() after Boot, as the credit could already have
    // arrived during the frames Boot runs.
    const int startWood = CurrencyManager::kStartWoods;
    ASSERT_TRUE(RunUntil([&] { return Wood() != startWood; }));
    Settle();
    EXPECT_EQ(Wood(), startWood + 10000);
    EXPECT_TRUE(ChargeLedger::OpenOrders().empty());
    // The game goes before its server, so no call is left waiting for an answer when the server
    // ends.
    Kill();
    own.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(PaypalFlow, PaidOrderLeftOpenByAKilledGameIsCreditedOnceAtTheNextStart) {
    engine::FakeWebView& page = OpenCheckout(true);
    // The returned end address is thrown away: the order is paid, but this run never learns of it.
    Decide(page.url, true);
    Kill();
    ASSERT_EQ(ChargeLedger::OpenOrders().size(), 1u);

    Boot(true);
    const int startWood = CurrencyManager::kStartWoods;
    ASSERT_TRUE(RunUntil([&] { return Wood() != startWood; }));
    Settle();
    EXPECT_EQ(Wood(), startWood + 10000);
    EXPECT_EQ(Shown("Reward collected"), 1);
    EXPECT_TRUE(ChargeLedger::OpenOrders().empty());

    const std::string orderNo = sandbox.Orders().back().id;
    // This repeats by hand the confirmation the start has already done. The server reports success
    // again, and the wood must stay the same.
    DepositInfoUI::Instance()->ConfirmCommitPaypalCharge_PayC(orderNo);
    Settle();
    EXPECT_EQ(Wood(), startWood + 10000) << "a second success for a credited order credits nothing";

    Kill();
    Boot(true);
    Settle();
    EXPECT_EQ(Wood(), startWood + 10000) << "the pack, bought after the last save, survives the kill once";
    // The messages are kept by the fixture across runs, so one line in total means that the third
    // start announced nothing.
    EXPECT_EQ(Shown("Reward collected"), 1) << "nothing is asked or credited again";
    // One query came from the second start and one from the call above. The third start found no
    // open order and sent none.
    EXPECT_EQ(Sent("client/orders/query"), 2);
}

TEST_F(PaypalFlow, UnpaidOrderLeftOpenIsAskedAboutAndKeptUntilPaid) {
    engine::FakeWebView& page = OpenCheckout(false);
    // The address is copied because the view belongs to the run that is about to be killed.
    const std::string url = page.url;
    Kill();
    Boot(false);
    Settle();
    EXPECT_EQ(Wood(), CurrencyManager::kStartWoods);
    ASSERT_EQ(ChargeLedger::OpenOrders().size(), 1u) << "still payable: asked again at the next start";

    // Paid while the second run is still up, which is not told. Only the start after the next Kill
    // asks again and finds the order paid.
    Decide(url, true);
    Kill();
    Boot(false);
    ASSERT_TRUE(RunUntil([&] { return Wood() != CurrencyManager::kStartWoods; }));
    EXPECT_EQ(Wood(), CurrencyManager::kStartWoods + 10000);
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

// These tests make the scripted view refuse to open, so the checkout page goes to the system's
// browser. The fixture's URL opener records the address in opened, and the test decides on the
// page from there.
class DesktopFallback : public ShopFlow {
protected:
    engine::FakeWebViews fakes;
};

TEST_F(DesktopFallback, WithoutAWebViewThePageOpensInTheBrowserAndWaitsForTheTestPanel) {
    // A refusal text makes the creation of a view fail with that reason.
    fakes.refusal = "no display";
    developer = true;
    Boot(true);
    TapPack(false, 2);
    PressPaypal();
    ASSERT_TRUE(RunUntil([&] { return !opened.empty(); }));
    WebViewCanvas& checkout = *WebViewCanvas::Instance();
    EXPECT_NE(opened.back().find("/sandbox/pay/"), std::string::npos);
    EXPECT_TRUE(checkout.gob_Editor->activeSelf());
    EXPECT_FALSE(checkout.gob_MobilePlatform->activeSelf());
    EXPECT_EQ(checkout.if_order_id->text(), checkout.webViewParams.order_id);

    const std::string end = Decide(opened.back(), true);
    // Three seconds pass with the order already paid. The game can't see the browser's address, so
    // it has nothing to act on.
    Step(180);
    EXPECT_EQ(Sent("client/orders/query"), 0) << "nothing is confirmed until the operator acts";
    const int wood = Wood();
    // The operator supplies the end address the game would otherwise have read from its own view,
    // and so the confirmation goes out with status "1".
    checkout.if_end_url->SetText(end);
    ButtonAt(checkout, "Editor/Commit").Press();
    ASSERT_TRUE(RunUntil([&] { return Wood() != wood; }));
    Settle();
    EXPECT_EQ(Wood(), wood + 1000);
    EXPECT_EQ(Sent("client/orders/query"), 1);
    EXPECT_EQ(*sandbox.LastRequest("client/orders/query")->params.Find("pay_status"), "1");
}

TEST_F(DesktopFallback, APlayerIsToldWhereThePageIsAndDoneConfirmsTheOrder) {
    fakes.refusal = "no display";
    Boot(true);
    TapPack(false, 2);
    PressPaypal();
    ASSERT_TRUE(RunUntil([&] { return !opened.empty(); }));
    WebViewCanvas& checkout = *WebViewCanvas::Instance();
    EXPECT_FALSE(checkout.gob_Editor->activeSelf()) << "the test panel is the developer's";
    ASSERT_TRUE(checkout.gob_Browser->activeSelf());
    EXPECT_EQ(checkout.text_browser->text, WebViewCanvas::kInBrowserText);

    Decide(opened.back(), true);
    const int wood = Wood();
    // The player gives no end address. Done makes the game ask the server, which knows the order
    // is paid, and pack 2 brings its 1000 wood.
    ButtonAt(checkout, "Browser/Done").Press();
    ASSERT_TRUE(RunUntil([&] { return Wood() != wood; }));
    EXPECT_EQ(Wood(), wood + 1000);
}

TEST_F(DesktopFallback, WithoutABrowserThePlayerIsToldHowToPayInstead) {
    fakes.refusal = "no display";
    // This replaces the fixture's opener, so nothing is recorded in opened and the test waits for
    // the browser panel instead. The fixture's destructor resets it.
    engine::OS::SetUrlOpener([](const std::string&) { return false; });  // no xdg-open
    Boot(true);
    TapPack(false, 2);
    PressPaypal();
    WebViewCanvas& checkout = *WebViewCanvas::Instance();
    ASSERT_TRUE(RunUntil([&] { return checkout.gob_Browser->activeSelf(); }));
    EXPECT_EQ(checkout.text_browser->text, WebViewCanvas::kNoBrowserText);
    ButtonAt(checkout, "Browser/Done").Press();
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }));
    // The order was neither paid nor cancelled, so the outcome differs from the text a cancelled
    // checkout leaves.
    EXPECT_EQ(DepositInfoUI::Instance()->text_outcome->text, "Payment not completed.");
}

TEST_F(DesktopFallback, ContactUsOpensTheSupportMailWithThePlayersFacts) {
    Boot(true);
    TapPack(false, 1);
    ButtonAt(*DepositInfoUI::Instance(), "No_Main/Contact/Button").Press();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& mail = opened.back();
    // The subject and body are percent-encoded: %3A is a colon, %0A a line break and %20 a space.
    // Decoded, the body starts with "ID:23456" and a second line "Version:".
    EXPECT_TRUE(mail.starts_with("mailto:" + settings.serverEmail + "?subject=Contact%20us&body=ID%3A" +
                                 std::to_string(kUserId) + "%0AVersion%3A"))
        << mail;
    EXPECT_TRUE(mail.ends_with("Please%20tell%20us%20how%20can%20we%20help%20you%3A%0A")) << mail;
    EXPECT_EQ(mail.find(' '), std::string::npos);
    EXPECT_TRUE(DepositInfoUI::Instance()->gameObject().activeSelf());
}

}  // namespace
}  // namespace shop_test
