/*
 * Sends payment launches and order queries to a sandbox inside the test process, then checks both
 * the mapped answers and the orders and calls the server recorded. A request is built by Paypal or
 * Card, altered if the case asks for it, and rendered and signed when Send runs, so alterations
 * made before Send are covered by the signature. Tests that need a finished payment press a button
 * on the checkout page and then query the order. The fixture gives each test its own server, so a
 * test can count orders from zero.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "SandboxTestSupport.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "sandbox/HelperScripts.hpp"
#include "sandbox/TestCards.hpp"

namespace {

using sandbox_test::Map;

using NetWorkPayC::LaunchCreditCardRequest;
using NetWorkPayC::LaunchCreditCardResponse;
using NetWorkPayC::LaunchPaypalResponse;
using NetWorkPayC::PayCenterRequest;
using NetWorkPayC::QueryOrderResponse;
using sandbox::OrderState;
using sandbox::TestCards;

// The year comes from the clock, so the card data does not expire as time passes: a run in 2030
// gives "2031". The clock is read in UTC.
std::string NextYear() {
    auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    return std::to_string(static_cast<int>(today.year()) + 1);
}

// Replaces the value wherever the key occurs. A key that is not among the parameters changes
// nothing, so a misspelled one would leave the request valid.
void Set(PayCenterRequest& request, const std::string& key, ParamValue value) {
    for (auto& param : request.Params) {
        if (param.key == key) param.value = value;
    }
}

// The parameter is gone before the request is signed, so the signature fits what is left and the
// server complains about the missing value (400), not about the signature (401).
void Drop(PayCenterRequest& request, const std::string& key) {
    std::erase_if(request.Params, [&](const auto& p) { return p.key == key; });
}

class PayCenterTest : public sandbox_test::SandboxFixture {
protected:
    // A card launch with the parameters the card form adds.
    std::unique_ptr<LaunchCreditCardRequest> Card(std::string_view number, const std::string& appOrderId = "card-1") {
        auto request = std::make_unique<LaunchCreditCardRequest>(nullptr);
        AddOrder(*request, appOrderId);
        // The first entry spells out the pair type because the loop takes its element type from
        // it; the plain braces after it could not tell the compiler what they are.
        for (auto [key, value] : {std::pair<const char*, std::string>{"country", "US"},
                                  {"card_number", std::string(number)},
                                  {"cvc", "123"},
                                  {"year", NextYear()},
                                  {"month", "12"},
                                  {"first_name", "Ada"},
                                  {"last_name", "Keep"},
                                  {"email", "ada@nightkeep.test"},
                                  {"white_list", ""}}) {
            request->AddParam(key, value);
        }
        return request;
    }

    // Uses Card's default order id, "card-1". A test that needs two separate card orders has to
    // call Card with its own ids.
    LaunchCreditCardResponse LaunchCard(std::string_view number) {
        auto request = Card(number);
        return Map<LaunchCreditCardResponse>(Send(*request));
    }

    // Checks with EXPECT because an ASSERT returns without a value and so does not compile in a
    // function returning int. After a failed query the caller still gets the record's status.
    int OrderStatusAfterQuery(const std::string& orderNo) {
        auto query = Map<QueryOrderResponse>(QueryOrder(orderNo));
        EXPECT_FALSE(query.IsFailed()) << query.ErrorString();
        return query.data.status;
    }
};

// `apply` sets the flags by which Send chooses between a form post, a query string and a JSON
// post; `kind` is what the server must have recorded for that choice.
struct Rendering {
    const char* name;
    std::function<void(PayCenterRequest&)> apply;
    sandbox::WireKind kind;
};

class PayCenterRenderingTest : public PayCenterTest, public ::testing::WithParamInterface<Rendering> {};

TEST_P(PayCenterRenderingTest, AcceptsTheLaunchAsTheGameRendersIt) {
    auto request = Paypal("2024-3-5-1709600000000-123456-23456");
    GetParam().apply(*request);

    auto launch = Map<LaunchPaypalResponse>(Send(*request));

    ASSERT_FALSE(launch.IsFailed()) << launch.ErrorString();
    EXPECT_EQ(launch.data.step, "webview");
    EXPECT_EQ(launch.data.app_order_id, "2024-3-5-1709600000000-123456-23456");
    EXPECT_EQ(launch.data.url, server.url() + "/sandbox/pay/" + launch.data.order_no);
    EXPECT_EQ(launch.data.monitor.sub_string, (std::vector<std::string>{"/sandbox/end/paid", "/sandbox/end/cancelled"}));
    // Asks the server object itself, so the stored order is checked and not just the answer. The
    // user id was never set in this test: it comes from the USERID preference the fixture stores.
    // The amount goes in as the number 4.99 and is kept as the text "4.99".
    auto order = server.FindOrder(launch.data.order_no);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->user_id, kUserId);
    EXPECT_EQ(order->amount, "4.99");
    EXPECT_EQ(server.LastRequest("payments/paypal")->kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Renderings, PayCenterRenderingTest,
    ::testing::Values(Rendering{"Form", [](PayCenterRequest&) {}, sandbox::WireKind::Form},
                      Rendering{"Query", [](PayCenterRequest& r) { r.isGet = true; }, sandbox::WireKind::Query},
                      Rendering{"TypedJson", [](PayCenterRequest& r) { r.useRawData = true; }, sandbox::WireKind::Json}),
    [](const auto& c) { return std::string(c.param.name); });

// `button` serves twice in Press: as the element id looked for on the page and as the last part of
// the path posted to.
struct Decision {
    const char* button;
    const char* marker;
    OrderState state;
};

class PaypalCheckoutTest : public PayCenterTest, public ::testing::WithParamInterface<Decision> {};

TEST_P(PaypalCheckoutTest, TheCheckoutPageEndsOnAMarkerAndTheOrderQueryReportsTheOutcome) {
    auto request = Paypal("order-1");
    auto launch = Map<LaunchPaypalResponse>(Send(*request));

    std::string landing = Press(launch.data.url, GetParam().button);

    EXPECT_NE(landing.find(GetParam().marker), std::string::npos) << landing;
    auto query = Map<QueryOrderResponse>(QueryOrder(launch.data.order_no));
    ASSERT_FALSE(query.IsFailed()) << query.ErrorString();
    EXPECT_EQ(query.data.status, static_cast<int>(GetParam().state));
    EXPECT_EQ(query.data.order_no, launch.data.order_no);
    EXPECT_EQ(query.data.app_order_id, "order-1");
    EXPECT_EQ(query.data.amount, "4.99");
    EXPECT_EQ(query.data.currency, "USD");
    // The payment time is filled in for a paid order and for no other outcome here: after "pay"
    // the right side is false, so it must not be empty; after "cancel" it must be.
    EXPECT_EQ(query.data.pay_at.empty(), GetParam().state != OrderState::PaySuccess);
    // QueryOrder sends pay_status 1, and the server notes that value on the order.
    EXPECT_EQ(server.FindOrder(launch.data.order_no)->pay_status, 1);
}

INSTANTIATE_TEST_SUITE_P(Decisions, PaypalCheckoutTest,
                         ::testing::Values(Decision{"pay", "/sandbox/end/paid", OrderState::PaySuccess},
                                           Decision{"cancel", "/sandbox/end/cancelled", OrderState::PayCancel}),
                         [](const auto& c) { return std::string(c.param.button); });

struct Refusal {
    const char* name;
    std::function<void(PayCenterRequest&)> tamper;
    int errorCode;
};

class PayCenterRefusalTest : public PayCenterTest, public ::testing::WithParamInterface<Refusal> {};

// The error is asserted before it is read, since it may be absent. The empty order list shows that
// the refusal came before an order was stored.
TEST_P(PayCenterRefusalTest, RefusesWithStatusZeroAndAnErrorAndCreatesNothing) {
    auto request = Paypal("order-1");
    GetParam().tamper(*request);

    auto answer = Map<LaunchPaypalResponse>(Send(*request));

    EXPECT_EQ(answer.Status(), 0);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->error_code, GetParam().errorCode);
    EXPECT_EQ(answer.ErrorStringToUser(), answer.error->error_msg);
    EXPECT_TRUE(server.Orders().empty());
}

// The wrong secret is put into the game's settings, where signing takes it from, while the server
// keeps its own; hence 401. The other cases are signed correctly and fail on their content: 403
// for the unknown key, 400 for a missing or malformed value.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PayCenterRefusalTest,
    ::testing::Values(
        Refusal{"WrongSecret", [](PayCenterRequest&) { FunctionDefine::Instance()->payCenterAppSecret = "x"; }, 401},
        Refusal{"UnknownAppKey", [](PayCenterRequest& r) { Set(r, "app_key", "someone-else"); }, 403},
        Refusal{"NoNonce", [](PayCenterRequest& r) { Drop(r, "nonce"); }, 400},
        Refusal{"UserIdNotANumber", [](PayCenterRequest& r) { Set(r, "app_user_id", "12a"); }, 400},
        Refusal{"NegativeAmount", [](PayCenterRequest& r) { Set(r, "amount", -5); }, 400},
        Refusal{"NoOrderId", [](PayCenterRequest& r) { Drop(r, "app_order_id"); }, 400},
        Refusal{"LowerCaseCurrency", [](PayCenterRequest& r) { Set(r, "currency", "usd"); }, 400}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PayCenterTest, AChangedValueBreaksTheSignature) {
    auto request = Paypal("order-1");
    FormData form;
    request->SetFormFields(form);
    std::string body = ToText(form.Encode().body);
    // Both texts are 11 characters long, so the body keeps its length and its old signature, and
    // just the amount differs. If the amount were not in the body, replace would throw and fail
    // the test instead of sending it unchanged.
    body.replace(body.find("amount=4.99"), 11, "amount=0.01");

    auto answer = Map<LaunchPaypalResponse>(client->Post("/api/v1/payments/paypal", body, form.Encode().contentType));

    EXPECT_EQ(answer.error->error_code, 401);
    EXPECT_TRUE(server.Orders().empty());
}

// No order exists in this sandbox, yet the answer is 401: the missing signature decides, not the
// missing order.
TEST_F(PayCenterTest, AnUnsignedQueryIsRefused) {
    auto answer = Map<QueryOrderResponse>(client->Get("/api/v1/client/orders/query?order_no=PC100001"));
    EXPECT_TRUE(answer.IsFailed());
    EXPECT_EQ(answer.error->error_code, 401);
}

// `opensPage` tells whether the answer must carry the address of the order's checkout page or an
// empty one.
struct CardCase {
    const char* name;
    std::string_view number;
    const char* step;
    OrderState state;
    bool opensPage;
};

class CardTest : public PayCenterTest, public ::testing::WithParamInterface<CardCase> {};

// The state is compared twice, in the launch answer and in a later query, so the two must agree. A
// refused card is still a successful launch: the call does not fail, while the step is "wait_form"
// and the order is PayFailed.
TEST_P(CardTest, TheCardDecidesTheStepAndTheOrderState) {
    LaunchCreditCardResponse launch = LaunchCard(GetParam().number);
    ASSERT_FALSE(launch.IsFailed()) << launch.ErrorString();

    EXPECT_EQ(launch.data.step, GetParam().step);
    EXPECT_EQ(launch.data.status, static_cast<int>(GetParam().state));
    EXPECT_EQ(OrderStatusAfterQuery(launch.data.order_no), static_cast<int>(GetParam().state));
    EXPECT_EQ(launch.data.url, GetParam().opensPage ? server.url() + "/sandbox/pay/" + launch.data.order_no : "");
    // Helpers belong to the "webview" step alone. For "browser" the right side is true, so the
    // list must be empty although a page is opened.
    EXPECT_EQ(launch.data.helpers.empty(), std::string_view(GetParam().step) != "webview");
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardTest,
    ::testing::Values(CardCase{"Pays", TestCards::kPays, "complete", OrderState::PaySuccess, false},
                      CardCase{"Refused", TestCards::kRefused, "wait_form", OrderState::PayFailed, false},
                      CardCase{"Browser", TestCards::kBrowser, "browser", OrderState::Paying, true},
                      CardCase{"OtherValidCard", "5555555555554444", "webview", OrderState::Paying, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PayCenterTest, TheRefusedCardAsksForOtherCardData) {
    LaunchCreditCardResponse launch = LaunchCard(TestCards::kRefused);
    ASSERT_EQ(launch.data.fields.size(), 2u);
    EXPECT_EQ(launch.data.fields[0].key, "card_number");
}

TEST_F(PayCenterTest, TheBrowserStepIsPaidOnItsPageAndThenQueried) {
    LaunchCreditCardResponse launch = LaunchCard(TestCards::kBrowser);
    Press(launch.data.url, "pay");
    EXPECT_EQ(OrderStatusAfterQuery(launch.data.order_no), static_cast<int>(OrderState::PaySuccess));
}

// One parameter to overwrite in a card launch that is otherwise accepted, so the refusal can be
// put down to that value.
struct BadCard {
    const char* name;
    const char* key;
    const char* value;
};

class BadCardTest : public PayCenterTest, public ::testing::WithParamInterface<BadCard> {};

TEST_P(BadCardTest, IsRefusedWithoutAnOrder) {
    auto request = Card("5555555555554444");
    Set(*request, GetParam().key, GetParam().value);
    auto launch = Map<LaunchCreditCardResponse>(Send(*request));
    EXPECT_EQ(launch.Status(), 0);
    EXPECT_EQ(launch.error->error_code, 400);
    EXPECT_TRUE(server.Orders().empty());
}

// Each number fails for one reason. 4242424242424242 has the Luhn sum 80, so ending in 1 gives 79,
// which is not a multiple of 10. The short number 42424242 sums to 40 and passes Luhn, so just its
// length is wrong.
INSTANTIATE_TEST_SUITE_P(BadCards, BadCardTest,
                         ::testing::Values(BadCard{"LuhnInvalid", "card_number", "4242424242424241"},
                                           BadCard{"TooShort", "card_number", "42424242"},
                                           BadCard{"WithSpaces", "card_number", "4242 4242 4242 4242"},
                                           BadCard{"Expired", "year", "2001"},
                                           BadCard{"NoSuchMonth", "month", "13"},
                                           BadCard{"ShortCvc", "cvc", "12"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PayCenterTest, TheCardCheckoutCarriesAHelperThatTheGameDecryptsForItsPage) {
    LaunchCreditCardResponse launch = LaunchCard("5555555555554444");

    std::vector<NetWorkPayC::JavaScript> scripts = launch.data.HelperToJavaScript();

    ASSERT_EQ(scripts.size(), 1u);
    // The game picks a script by finding its `sub_string` in the page's address, so it has to
    // occur in the launch's own URL.
    EXPECT_NE(launch.data.url.find(scripts[0].sub_string), std::string::npos);
    EXPECT_EQ(HelperFuncs::Base64StringToString(scripts[0].script), sandbox::HelperScripts::CardCheckoutScript());
    EXPECT_TRUE(sandbox::HelperScripts::CardCheckoutScript().starts_with("function all(){"));
    // Decryption reads the secret anew at each call, so the same answer can be tried with another
    // one. The loop accepts both outcomes: no script at all, or a text that differs from the real
    // one.
    FunctionDefine::Instance()->payCenterAppSecret = "another-32-byte-secret-for-tests";
    for (const auto& unreadable : launch.data.HelperToJavaScript()) EXPECT_NE(unreadable.script, scripts[0].script);
}

TEST_F(PayCenterTest, TheHelperReportsThatItRanOnItsPage) {
    LaunchCreditCardResponse launch = LaunchCard("5555555555554444");
    // The launch gives a full address, while the client already knows the host, so the server's
    // part is cut off the front.
    auto ping = client->Post(launch.data.url.substr(server.url().size()) + "/helper");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, 204);
    EXPECT_EQ(server.FindOrder(launch.data.order_no)->helperRuns, 1);
}

// Two separate requests share just the game's order id, which is what the sandbox recognises the
// order by.
TEST_F(PayCenterTest, ARepeatedLaunchOfTheSameOrderGivesTheSameOrder) {
    auto first = Paypal("order-1");
    auto again = Paypal("order-1");
    EXPECT_EQ(Map<LaunchPaypalResponse>(Send(*first)).data.order_no, Map<LaunchPaypalResponse>(Send(*again)).data.order_no);
    EXPECT_EQ(server.Orders().size(), 1u);
}

// The query is signed properly, but for user 23457 while the order belongs to 23456. The answer is
// 404, as for something that does not exist.
TEST_F(PayCenterTest, AnotherUsersOrderIsNotFound) {
    auto request = Paypal("order-1");
    auto launch = Map<LaunchPaypalResponse>(Send(*request));
    auto query = Map<QueryOrderResponse>(QueryOrder(launch.data.order_no, kUserId + 1));
    EXPECT_TRUE(query.IsFailed());
    EXPECT_EQ(query.error->error_code, 404);
}

// A 16-digit number keeps its last four digits behind twelve stars, and the cvc becomes stars
// altogether. The signature is left out of the recorded parameters; `authentic` holds the result
// of checking it.
TEST_F(PayCenterTest, TheJournalKeepsCardDataMasked) {
    LaunchCard(TestCards::kPays);
    auto seen = server.LastRequest("payments/credit_card");
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->authentic);
    EXPECT_EQ(*seen->params.Find("card_number"), "************4242");
    EXPECT_EQ(*seen->params.Find("cvc"), "***");
    EXPECT_EQ(seen->params.Find("signature"), nullptr);
}

}  // namespace
