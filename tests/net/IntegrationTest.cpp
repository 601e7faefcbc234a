// The game's two server protocols end to end: requests signed, rendered and
// sent by the clients over real HTTP, checked and answered by the sandbox,
// and the answers read back into records.
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "net/gameserver/ChargeApi.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "net/IntegrationFixture.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "sandbox/HelperScripts.hpp"

namespace net_test {
namespace {

using NetWorkPayC::PayCenterResponse;
using NetWorkPayC::QueryOrderState;
using sandbox::WireKind;

const std::string kCreate = "charge/create/";

// One way for the same charge call to travel. prepare adjusts the request before it is sent, get
// picks Get() over Post(), and kind and method are what the sandbox must then have recorded for
// it.
struct TravelRow {
    const char* name;
    std::function<void(NetWork::HttpRequest&)> prepare;
    bool get;
    WireKind kind;
    const char* method;
};

class GameServerTravelTest : public ClientFixture, public ::testing::WithParamInterface<TravelRow> {};

// Checks the two ends separately: first the request as the sandbox recorded it, then the record
// the client built from the answer. The callback only stores that record, so answer stays null
// until Settle() has let the exchange finish, and the ASSERT lines stop the test before a null
// pointer or an empty optional is read.
TEST_P(GameServerTravelTest, SignedCallIsAcceptedAndItsAnswerRead) {
    const TravelRow& row = GetParam();
    Boot();
    std::shared_ptr<NetWork::Response> answer;
    auto request = std::make_shared<NetWork::ChargeCreateRequest>(
        [&](const std::shared_ptr<NetWork::Response>& r) { answer = r; }, "", "paypal", 12);
    // Must come before the send, because the flags set here (useRawData, or encryption through
    // UseEncrypt()) decide which body the request is rendered into.
    row.prepare(*request);
    row.get ? request->Get() : request->Post();
    Settle();

    std::optional<sandbox::SeenRequest> seen = sandbox.LastRequest(kCreate);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, row.kind);
    EXPECT_EQ(seen->method, row.method);
    EXPECT_TRUE(seen->authentic) << "the sandbox checks the signature with the same key";
    EXPECT_EQ(*seen->params.Find("name"), "paypal");
    // The id was added as the number 12, but a signed JSON body writes it as the text "12", just
    // as a form or a query does, so it is read back through Integer().
    EXPECT_EQ(seen->params.Integer("charge_id"), 12);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->code, 0) << answer->error;
    auto* created = answer->As<NetWork::ChargeCreateResponse>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->data.step, "webview");
    EXPECT_TRUE(sandbox.FindOrder(created->data.order_id));
    // rfind with position 0 can match only at the very start, so a result of 0 means the checkout
    // address begins with the sandbox's own base.
    EXPECT_EQ(created->data.url.rfind(sandbox.url(), 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Travel, GameServerTravelTest,
    ::testing::Values(TravelRow{"SignedForm", [](NetWork::HttpRequest&) {}, false, WireKind::Form, "POST"},
                      TravelRow{"SignedGet", [](NetWork::HttpRequest&) {}, true, WireKind::Query, "GET"},
                      TravelRow{"SignedJson", [](NetWork::HttpRequest& r) { r.useRawData = true; }, false, WireKind::Json, "POST"},
                      TravelRow{"EncryptedJson", [](NetWork::HttpRequest& r) { r.UseEncrypt(); }, false,
                                WireKind::EncryptedJson, "POST"}),
    [](const auto& row) { return std::string(row.param.name); });

// UseGZipCompress() does two things that have to go together: it adds gz_compress=1, which asks
// the server to compress, and it sets zip, which makes the client expand what comes back.
TEST_F(ClientFixture, CompressedAnswerArrivesCompressedAndIsReadExpanded) {
    Boot();
    // Starts at -1 so that the 0 expected below can only come from the callback having run.
    int code = -1;
    auto request = std::make_shared<NetWork::ChargeCreateRequest>(
        [&](const std::shared_ptr<NetWork::Response>& r) { code = r->code; }, "", "paypal", 12);
    request->UseGZipCompress();
    request->Post();
    Settle();

    auto seen = sandbox.LastRequest(kCreate);
    ASSERT_TRUE(seen);
    const std::string* asked = seen->params.Find("gz_compress");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(*asked, "1");
    EXPECT_EQ(code, 0);
    // The response line shows readable JSON directly after the 64 dashes, so the text was expanded
    // before it was logged as well as before it was parsed.
    EXPECT_TRUE(log.Contains("【Response charge/create/】</color> \njson text start " + std::string(64, '-') + "\n{\"code\":0"));
}

// The parameter picks the launch body: true sends JSON through useRawData, false sends a form. The
// helpers wrap the callback style of the client, so a test can read a launch or a query as an
// ordinary return value.
class PayCenterFlowTest : public ClientFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Sends the request and steps frames until its answer is back.
    template <class Record>
    Record Answer(const std::shared_ptr<NetWorkPayC::PayCenterRequest>& request, bool get = false) {
        std::string json;
        // Replaces whatever callback the request was built with, which is why callers pass
        // nullptr. The lambda writes to a local of this function, so the answer has to arrive
        // within the Settle() below.
        request->OnResult = [&](const std::string& text) { json = text; };
        get ? request->Get() : request->Post();
        Settle();
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function has to return a record.
        EXPECT_FALSE(json.empty()) << request->api;
        return PayCenterResponse::ToObject<Record>(json);
    }
    // Sends the query as a GET. The pay center reports success as status 1, unlike the game
    // server's code 0, and that status is separate from data.status, which holds the state of the
    // order itself.
    QueryOrderState Query(const std::string& orderNo) {
        auto record = Answer<NetWorkPayC::QueryOrderResponse>(std::make_shared<NetWorkPayC::QueryOrderRequest>(orderNo, nullptr), true);
        EXPECT_EQ(record.Status(), 1) << record.ErrorString();
        EXPECT_EQ(record.data.order_no, orderNo);
        return static_cast<QueryOrderState>(record.data.status);
    }
};

// Follows one order through its life: the launch creates it, the first query finds it waiting for
// payment, the sandbox is told that it was paid, and the second query must report the change.
TEST_P(PayCenterFlowTest, PaypalLaunchOpensACheckoutAndTheOrderQueryFollowsItsState) {
    Boot();
    auto launch = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
    launch->useRawData = GetParam();
    // One order per row: the sandbox keeps its orders for the whole suite.
    const std::string appOrderId = GetParam() ? "2024-3-5-1-100003-23456" : "2024-3-5-1-100005-23456";
    launch->AddParam("app_order_id", appOrderId);
    launch->AddParam("amount", 4.99);
    launch->AddParam("currency", "USD");
    auto launched = Answer<NetWorkPayC::LaunchPaypalResponse>(launch);

    ASSERT_EQ(launched.Status(), 1) << launched.ErrorString();
    EXPECT_EQ(sandbox.LastRequest("payments/paypal")->kind, GetParam() ? WireKind::Json : WireKind::Form);
    EXPECT_EQ(launched.data.step, "webview");
    EXPECT_EQ(launched.data.app_order_id, appOrderId);
    EXPECT_EQ(launched.data.url.rfind(sandbox.url(), 0), 0u);
    EXPECT_FALSE(launched.data.monitor.sub_string.empty());

    EXPECT_EQ(Query(launched.data.order_no), QueryOrderState::Paying);
    // No one completes the checkout page here, so the payment is played by setting the state in
    // the sandbox. The second query passes only if it reads the state anew from the server.
    ASSERT_TRUE(sandbox.SetOrderState(launched.data.order_no, sandbox::OrderState::PaySuccess));
    EXPECT_EQ(Query(launched.data.order_no), QueryOrderState::PaySuccess);
}

INSTANTIATE_TEST_SUITE_P(Bodies, PayCenterFlowTest, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "TypedJson" : "Form"; });

// A TEST_F on a parameterised fixture runs once and has no parameter, so GetParam() must not be
// called in it.
TEST_F(PayCenterFlowTest, CardLaunchBringsHelperScriptsTheGameCanDecryptAndKeepsTheCardOutOfTheLog) {
    // Kept in one constant so that the number sent and the number searched for in the log cannot
    // drift apart.
    const std::string card = "4111111111111111";
    Boot();
    auto launch = std::make_shared<NetWorkPayC::LaunchCreditCardRequest>(nullptr);
    launch->AddParam("app_order_id", "2024-3-5-1-100004-23456");
    launch->AddParam("amount", 20.0);
    launch->AddParam("currency", "USD");
    launch->AddParam("card_number", card);
    launch->AddParam("month", "12");
    launch->AddParam("year", "2030");
    launch->AddParam("cvc", "737");
    auto launched = Answer<NetWorkPayC::LaunchCreditCardResponse>(launch);

    ASSERT_EQ(launched.Status(), 1) << launched.ErrorString();
    EXPECT_EQ(launched.data.step, "webview");
    std::vector<NetWorkPayC::JavaScript> scripts = launched.data.HelperToJavaScript();
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].sub_string, sandbox::HelperScripts::kCheckoutFragment);
    // The script travels as Base64 text, so it is decoded before it is compared with the source
    // the sandbox holds.
    EXPECT_EQ(HelperFuncs::Base64StringToString(scripts[0].script), sandbox::HelperScripts::CardCheckoutScript());
    // Three digits turn up by chance in a logged signature or cipher text, so the security code is
    // looked for as a field's value, the way a body or a parameter list would show it.
    const std::regex securityCode(R"(cvc\W{1,4}737)");
    // Goes through the whole captured log, so it covers the lines written for the launch request
    // as well as those for its answer.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(card), std::string::npos) << line.text;
        // The pattern allows one to four non-word characters between name and value: cvc=737 has
        // one, and "cvc":"737" has three.
        EXPECT_FALSE(std::regex_search(line.text, securityCode)) << line.text;
    }
}

}  // namespace
}  // namespace net_test
