// The pay-center client against the sandbox over real HTTP: HTTP failures
// as the synthesized answer, transport failures retried and never reported,
// a retry's fresh stamp under the same nonce, the one-per-path guard, the
// overlay and the bare exchange.
#include <memory>
#include <string>
#include <vector>

#include "engine/http/RawListener.hpp"
#include "net/IntegrationFixture.hpp"
#include "net/paycenter/PayCenterApi.hpp"

namespace net_test {
namespace {

using NetWorkPayC::PayCenterManager;
using NetWorkPayC::PayCenterResponse;
using sandbox::Fault;

// These must equal the api of the request classes used below, since faults, request counts and log
// lines are all looked up by path.
const std::string kPaypal = "payments/paypal";
const std::string kQuery = "client/orders/query";

// Each test calls Boot itself, with no argument for the sandbox or with a URL for another server,
// and sets up its faults before sending.
class PayCenterManagerTest : public ClientFixture {
protected:
    // Stores each raw answer, so the size of the vector counts how often the caller was called
    // back. The vector is captured by reference and must outlive the request.
    NetWorkPayC::PayCenterRequest::ResultCallback Into(std::vector<std::string>& answers) {
        return [&answers](const std::string& json) { answers.push_back(json); };
    }
    // Builds the request without sending it, so a test can still change the time-out or the
    // overlay name before Post().
    std::shared_ptr<NetWorkPayC::LaunchPaypalRequest> Launch(std::vector<std::string>& answers,
                                                            const std::string& appOrderId = "2024-3-5-1-100001-23456") {
        auto request = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(Into(answers));
        request->AddParam("app_order_id", appOrderId);
        request->AddParam("amount", 4.99);
        request->AddParam("currency", "USD");
        request->waitName = "DepositInfoUI";
        return request;
    }
    // Counts failed attempts by the exact start of their log line; rewording that line in the
    // client makes this return 0.
    int Failures(const std::string& api) const { return log.Count("【PayCenter HttpClient fail " + api + "】:"); }
};

TEST_F(PayCenterManagerTest, HttpFailureReachesTheCallerAsAChargeFailedAnswerAndIsNotRetried) {
    Boot();
    // The fault covers one request only. A retry would get past it and show up as a second request
    // in Sent below.
    sandbox.InjectFault(kQuery, Fault::Http(404), 1);
    std::vector<std::string> answers;
    // The test keeps no pointer to the request after Get() returns, so the client itself must hold
    // on to what it needs to deliver the answer.
    std::make_shared<NetWorkPayC::QueryOrderRequest>("PC100001", Into(answers))->Get();
    Settle();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], R"({"info":"","status":0,"error":{"error_code":0,"error_msg":"Request Successfully, but server )"
                          R"(error. Status Code: 404-Not Found, Text: sandbox fault: HTTP 404"}})");
    // The synthesized text parses like a real answer. The HTTP details stay in error_msg, while
    // the text meant for the user is only "Charge Failed".
    auto record = PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(answers[0]);
    EXPECT_EQ(record.Status(), 0);
    EXPECT_EQ(record.ErrorStringToUser(), "Charge Failed");
    EXPECT_EQ(Sent(kQuery), 1);
    EXPECT_EQ(Failures(kQuery), 1);
    EXPECT_TRUE(log.Contains("【PayCenter HttpClient fail client/orders/query】:Request Successfully, but server error."));
}

TEST_F(PayCenterManagerTest, UnreachableOrderQueryIsTriedFiveTimesTwoSecondsApartAndNeverAnswers) {
    // Nothing listens on this port, so every attempt fails at the transport and no HTTP status
    // ever exists.
    Boot("http://127.0.0.1:" + std::to_string(nktest::RawListener::UnusedPort()));
    std::vector<std::string> answers;
    auto query = std::make_shared<NetWorkPayC::QueryOrderRequest>("PC100001", Into(answers));
    query->waitName = "CreditCardUI";
    const double sentAt = engine::Time::time();
    query->Get();
    bool overlayDuringRetry = false;
    // The predicate also samples the overlay while exactly one failure is logged, which is the
    // pause before the second attempt. The loop ends when uniqueAPIs is empty, that is, when the
    // path is free again after the last attempt.
    RunUntil([&] {
        if (Failures(kQuery) == 1) overlayDuringRetry = overlayDuringRetry || overlay->HasOpenedUI();
        return PayCenterManager::uniqueAPIs.empty();
    });
    // Taken before Settle(), whose own running time would otherwise count towards the limit of 9
    // seconds.
    const double lastAt = engine::Time::time();
    Settle();

    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Failures(kQuery), 5);
    EXPECT_TRUE(log.Contains("【PayCenter HttpClient fail client/orders/query】:result=Error, error="));
    // Five attempts have four pauses between them, 4 x 2 = 8 seconds, and no pause follows the
    // last one. The upper limit leaves one second for the attempts themselves.
    EXPECT_GE(lastAt - sentAt, 8.0) << "four pauses of two seconds of game time";
    EXPECT_LT(lastAt - sentAt, 9.0);
    EXPECT_TRUE(overlayDuringRetry);
    EXPECT_FALSE(overlay->HasOpenedUI());
}

TEST_F(PayCenterManagerTest, RetryCarriesAFreshStampAndSignatureUnderTheSameNonce) {
    Boot();
    sandbox.InjectFault(kPaypal, Fault::NeverAnswer(), 1);
    std::vector<std::string> answers;
    auto launch = Launch(answers);
    // Cuts the wait for the unanswered request to one second; the request's own default is 30.
    launch->timeout = 1;
    launch->Post();
    ASSERT_TRUE(RunUntil([&] { return Sent(kPaypal) == 1; }));
    // Copied by value, because LastRequest gives the newest request and will describe the retry
    // later. The signature is saved for the same reason: the retry overwrites it.
    const sandbox::SeenRequest first = *sandbox.LastRequest(kPaypal);
    const std::string firstSignature = launch->signature;
    Settle();
    const sandbox::SeenRequest second = *sandbox.LastRequest(kPaypal);

    ASSERT_EQ(Sent(kPaypal), 2);
    EXPECT_TRUE(first.authentic);
    EXPECT_TRUE(second.authentic) << "the retry is signed afresh";
    // The same nonce marks both sends as one request, while the time-out and the pause before the
    // retry move the timestamp on and so force a new signature.
    EXPECT_EQ(*second.params.Find("nonce"), *first.params.Find("nonce"));
    EXPECT_GT(*second.params.Integer("timestamp"), *first.params.Integer("timestamp"));
    EXPECT_NE(launch->signature, firstSignature);
    ASSERT_EQ(answers.size(), 1u) << "the time-out itself never reaches the caller";
    EXPECT_EQ(PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(answers[0]).Status(), 1);
}

TEST_F(PayCenterManagerTest, SecondRequestOfAPathInFlightIsDroppedAndTheOverlayIsPrefixed) {
    Boot();
    std::vector<std::string> first, second;
    auto card = Launch(first);
    card->waitName = "CreditCardUI";
    card->Post();
    // Another order number but the same path: the guard looks at the path alone, so this request
    // is dropped and its caller gets no answer at all.
    Launch(second, "2024-3-5-1-100002-23456")->Post();

    // Checked before Settle(), so the overlay has to open during Post() itself and not with a
    // later frame.
    EXPECT_TRUE(overlay->usedCells.contains("PayC_CreditCardUI"));
    EXPECT_TRUE(overlay->HasOpenedUI());
    Settle();
    EXPECT_EQ(Sent(kPaypal), 1);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(overlay->HasOpenedUI());
}

TEST_F(PayCenterManagerTest, ExchangesCarryNoDefaultHeaders) {
    // Created before Boot because the client needs its URL, and kept alive until the answer is in.
    // What the server saw comes back in the info field of its answer.
    HeaderEchoServer echo;
    Boot(echo.url());
    std::vector<std::string> answers;
    Launch(answers)->Post();
    Settle();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(answers[0]).info, "-|-|-");
}

}  // namespace
}  // namespace net_test
