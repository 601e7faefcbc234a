/*
 * Sends charge calls to a running sandbox server through the client's own request classes and
 * compares the mapped answers with what the server recorded. A charge call opens an order, a
 * button press on its checkout page yields the address where the page ended, and a commit hands
 * that address back to learn the outcome. The parameterized suites vary how a call is rendered,
 * how it is spoiled, or which button is pressed. Tests read the server object directly as well, so
 * they can check order state and request details that the answers don't carry.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SandboxTestSupport.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "framework/HttpRespCode.hpp"

namespace {

using NetWork::ChargeCreateRequest;
using NetWork::ChargeCreateResponse;
using NetWork::ChargeWebviewCommitRequest;
using NetWork::ChargeWebviewCommitResponse;
using NetWork::HttpRequest;
using NetWork::HttpRespCode;
using NetWork::Response;
using sandbox::OrderState;

class GameServerTest : public sandbox_test::SandboxFixture {
protected:
    // Other code depends on the default of 3: the ChangedValue tampering searches the body for
    // charge_id=3, and the checkout test expects charge_id 3 in the commit answer.
    std::unique_ptr<ChargeCreateRequest> Create(int chargeId = 3) {
        return std::make_unique<ChargeCreateRequest>(nullptr, "", "paypal", chargeId);
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and so don't compile in a
    // function that returns one. A failed call is mapped from an empty body instead of
    // dereferencing the missing answer.
    ChargeCreateResponse CreateCharge() {
        auto request = Create();
        auto answer = Send(*request);
        EXPECT_TRUE(answer);
        auto record = Response::ToObject<ChargeCreateResponse>(answer ? answer->body : "");
        EXPECT_EQ(record->code, HttpRespCode::Succ) << record->error;
        return *record;
    }

    // Checks nothing itself, so a test can also expect a refusal. Either argument may be empty:
    // without an order id the server has to go by endUrl, and without endUrl the order is still
    // undecided.
    std::shared_ptr<ChargeWebviewCommitResponse> Commit(const std::string& orderId, const std::string& endUrl) {
        ChargeWebviewCommitRequest request(nullptr, orderId, endUrl, "");
        auto answer = Send(request);
        return Response::ToObject<ChargeWebviewCommitResponse>(answer ? answer->body : "");
    }
};

struct Rendering {
    // Becomes the last part of the test name, where gtest accepts letters, digits and underscores
    // but no spaces or dashes.
    const char* name;
    std::function<void(HttpRequest&)> apply;
    // The wire format the server must have recognized, which shows that the switch set by apply
    // really changed the bytes sent.
    sandbox::WireKind kind;
};

class GameServerRenderingTest : public GameServerTest, public ::testing::WithParamInterface<Rendering> {};

TEST_P(GameServerRenderingTest, AcceptsTheCallAsTheGameRendersItAndOpensAnOrder) {
    auto request = Create(7);
    GetParam().apply(*request);
    auto answer = Send(*request);
    ASSERT_TRUE(answer);
    auto record = Response::ToObject<ChargeCreateResponse>(answer->body);

    // ASSERT, because the lines below read data that a refused call doesn't fill.
    ASSERT_EQ(record->code, HttpRespCode::Succ) << record->error;
    EXPECT_EQ(record->data.step, "webview");
    EXPECT_EQ(record->data.charge_id, 7);
    EXPECT_TRUE(record->data.order_id.starts_with("paypal_"));
    EXPECT_EQ(record->data.url, server.url() + "/sandbox/pay/" + record->data.order_id);
    EXPECT_FALSE(record->data.IsInRisk());
    // The same two strings are the markers that the checkout test looks for in the landing
    // address, so the pages and this list must change together.
    EXPECT_EQ(record->data.monitor.sub_string,
              (std::vector<std::string>{"/sandbox/end/paid", "/sandbox/end/cancelled"}));
    auto order = server.FindOrder(record->data.order_id);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->state, OrderState::Paying);
    auto seen = server.LastRequest("charge/create/");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, GetParam().kind);
    EXPECT_EQ(*seen->params.Find("name"), "paypal");
}

// Form is what a request renders to when nothing is switched on, hence its empty lambda; the other
// cases each set one thing on the request.
INSTANTIATE_TEST_SUITE_P(
    Renderings, GameServerRenderingTest,
    ::testing::Values(Rendering{"Form", [](HttpRequest&) {}, sandbox::WireKind::Form},
                      Rendering{"Query", [](HttpRequest& r) { r.isGet = true; }, sandbox::WireKind::Query},
                      Rendering{"Json", [](HttpRequest& r) { r.useRawData = true; }, sandbox::WireKind::Json},
                      Rendering{"EncryptedJson", [](HttpRequest& r) { r.UseEncrypt(); },
                                sandbox::WireKind::EncryptedJson},
                      Rendering{"MultipartWithFile", [](HttpRequest& r) { r.AddFile(ToBytes("avatar")); },
                                sandbox::WireKind::Multipart}),
    [](const auto& c) { return std::string(c.param.name); });

struct Tampering {
    const char* name;
    // Changes made here are part of what gets rendered, such as another key or another body
    // format.
    std::function<void(HttpRequest&)> beforeRender;
    // Gets the finished body text; a change here comes too late for the signature to cover it.
    std::function<std::string(std::string)> afterRender;
};

class GameServerRefusalTest : public GameServerTest, public ::testing::WithParamInterface<Tampering> {};

TEST_P(GameServerRefusalTest, RefusesWithTheSignErrorAnswerAndCreatesNothing) {
    auto request = Create();
    GetParam().beforeRender(*request);
    // Rendering and posting are separate steps here, unlike in Send, because afterRender needs the
    // body between the two.
    NetWork::WireRequest wire = NetWork::RequestRenderer::Render(*request, server.url() + "/api");
    // The body must go out under the type it was rendered for, or the server would read it as
    // another format and refuse it for the wrong reason.
    const std::string* type = wire.Header("Content-Type");
    auto answer = client->Post("/api/charge/create/", GetParam().afterRender(ToText(wire.body)), *type);
    ASSERT_TRUE(answer);
    auto record = Response::ToObject<Response>(answer->body);

    // A refusal still travels as HTTP 200; the error is told by the code inside the body.
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(record->code, HttpRespCode::SignError);
    EXPECT_EQ(record->message, "sign error");
    EXPECT_TRUE(record->error.starts_with("[charge/create/]: ")) << record->error;
    EXPECT_TRUE(server.Orders().empty());
    // Refused calls are recorded too, marked as not authentic.
    EXPECT_FALSE(server.LastRequest("charge/create/")->authentic);
}

// Replaces the first occurrence only. A missing text fails the test, since otherwise an unchanged
// body would go out and the case would test nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " not in " << text;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// These two fill the unused step, so that a case can tamper at just one point.
const auto kUntouched = [](std::string body) { return body; };
const auto kNothing = [](HttpRequest&) {};

// Unsigned cuts the body at &signature= and drops what follows it. EncryptedTimestampChanged puts
// a 1 directly after the colon, so a number 1700000000 would become 11700000000 while the rest of
// the body stays as rendered.
INSTANTIATE_TEST_SUITE_P(
    Tamperings, GameServerRefusalTest,
    ::testing::Values(
        Tampering{"ChangedValue", kNothing, [](std::string b) { return Replace(b, "charge_id=3", "charge_id=4"); }},
        Tampering{"Unsigned", kNothing, [](std::string b) { return b.substr(0, b.find("&signature=")); }},
        Tampering{"WrongKey", [](HttpRequest&) { FunctionDefine::Instance()->authKey = "not-the-key"; }, kUntouched},
        Tampering{"NoTimestamp", [](HttpRequest& r) { r.useRawData = true; },
                  [](std::string b) {
                      auto json = nlohmann::json::parse(b);
                      // Erasing the key through the parser leaves valid JSON, so the refusal comes
                      // from the absent timestamp and not from broken syntax, which NotJson
                      // covers.
                      json.erase("timestamp");
                      return json.dump();
                  }},
        Tampering{"EncryptedTimestampChanged", [](HttpRequest& r) { r.UseEncrypt(); },
                  [](std::string b) { return Replace(b, "\"timestamp\":", "\"timestamp\":1"); }},
        Tampering{"EncryptedUnderAnotherKey",
                  [](HttpRequest& r) {
                      r.UseEncrypt();
                      // Has 16 characters, a valid AES key length, so encrypting still works on
                      // the client and the mismatch shows up at the server.
                      FunctionDefine::Instance()->messageEncryptKey = "another-16-bytes";
                  },
                  kUntouched},
        Tampering{"NotJson", [](HttpRequest& r) { r.useRawData = true; }, [](std::string) { return "[1,2"; }}),
    [](const auto& c) { return std::string(c.param.name); });

// The request has no charge_id, so it can't succeed. What counts is that it fails with the common
// error and not with SignError, and that the server marked it authentic.
TEST_F(GameServerTest, TheFilePartOfAFormIsNeverSignedEvenWhenItWouldSortFirst) {
    HttpRequest request(nullptr);
    request.api = "charge/create/";
    request.AddParam("name", "paypal");
    request.AddFile(ToBytes("avatar"));
    auto answer = Send(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Response::ToObject<Response>(answer->body)->code, HttpRespCode::CommonErrorCode);
    EXPECT_TRUE(server.LastRequest("charge/create/")->authentic);
}

TEST_F(GameServerTest, CompressesTheAnswerOnlyWhenTheCallAsks) {
    auto plain = Create();
    auto compressedCall = Create();
    compressedCall->UseGZipCompress();

    auto plainAnswer = Send(*plain);
    auto compressed = Send(*compressedCall);

    ASSERT_TRUE(plainAnswer && compressed);
    EXPECT_EQ(nlohmann::json::parse(plainAnswer->body)["code"], 0);
    // Plain JSON would contain a brace; the answer maps to a record only after ZipDecompress.
    EXPECT_EQ(compressed->body.find('{'), std::string::npos);
    auto record = Response::ToObject<ChargeCreateResponse>(HelperFuncs::ZipDecompress(compressed->body));
    EXPECT_EQ(record->code, HttpRespCode::Succ);
    EXPECT_FALSE(record->data.order_id.empty());
}

// The wish for compression must be honoured even when the signature of the call that carries it is
// rejected.
TEST_F(GameServerTest, ACompressedCallWithABadSignatureGetsACompressedRefusal) {
    auto request = Create();
    request->UseGZipCompress();
    FunctionDefine::Instance()->authKey = "not-the-key";
    auto answer = Send(*request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Response::ToObject<Response>(HelperFuncs::ZipDecompress(answer->body))->code, HttpRespCode::SignError);
}

struct Decision {
    // Serves as the button to press and as the test name.
    const char* button;
    const char* marker;
    // Cast to int for the comparison, because the commit answer carries the state as a number.
    OrderState state;
};

class GameServerCheckoutTest : public GameServerTest, public ::testing::WithParamInterface<Decision> {};

TEST_P(GameServerCheckoutTest, TheCheckoutPageEndsOnAMarkerAndTheCommitReportsTheOutcome) {
    ChargeCreateResponse created = CreateCharge();
    std::string landing = Press(created.data.url, GetParam().button);
    ASSERT_NE(landing.find(GetParam().marker), std::string::npos) << landing;

    auto committed = Commit(created.data.order_id, landing);

    ASSERT_EQ(committed->code, HttpRespCode::Succ) << committed->error;
    EXPECT_EQ(committed->data.status, static_cast<int>(GetParam().state));
    EXPECT_EQ(committed->data.order_id, created.data.order_id);
    EXPECT_EQ(committed->data.charge_id, 3);
    // The commit leaves the landing address on the order.
    EXPECT_EQ(server.FindOrder(created.data.order_id)->end_url, landing);
}

INSTANTIATE_TEST_SUITE_P(Decisions, GameServerCheckoutTest,
                         ::testing::Values(Decision{"pay", "/sandbox/end/paid", OrderState::PaySuccess},
                                           Decision{"cancel", "/sandbox/end/cancelled", OrderState::PayCancel}),
                         [](const auto& c) { return std::string(c.param.button); });

TEST_F(GameServerTest, ASettledOrderCannotBeDecidedAgain) {
    ChargeCreateResponse created = CreateCharge();
    Press(created.data.url, "cancel");

    auto again = client->Post(created.data.url.substr(server.url().size()) + "/pay");

    ASSERT_TRUE(again);
    // The late payment is answered by a redirect to the outcome already reached, and the order
    // stays cancelled.
    EXPECT_EQ(again->status, 303);
    EXPECT_TRUE(again->get_header_value("Location").starts_with("/sandbox/end/cancelled"));
    EXPECT_EQ(server.FindOrder(created.data.order_id)->state, OrderState::PayCancel);
    auto page = client->Get(created.data.url.substr(server.url().size()));
    EXPECT_EQ(page->body.find("id=\"pay\""), std::string::npos);
}

TEST_F(GameServerTest, ACommitWithoutOrderIdFindsTheOrderByItsEndAddress) {
    ChargeCreateResponse created = CreateCharge();
    std::string landing = Press(created.data.url, "pay");

    // With an empty order id, the landing address is the only thing that can identify the order.
    auto committed = Commit("", landing);

    ASSERT_EQ(committed->code, HttpRespCode::Succ) << committed->error;
    EXPECT_EQ(committed->data.order_id, created.data.order_id);
    EXPECT_EQ(committed->data.status, static_cast<int>(OrderState::PaySuccess));
}

TEST_F(GameServerTest, AnOpenOrderIsCommittedAsNotPaid) {
    ChargeCreateResponse created = CreateCharge();
    auto committed = Commit(created.data.order_id, "");
    // Succ means that the commit itself was handled; whether money arrived is told by status
    // alone.
    EXPECT_EQ(committed->code, HttpRespCode::Succ);
    EXPECT_EQ(committed->data.status, static_cast<int>(OrderState::Paying));
}

TEST_F(GameServerTest, RefusesUnknownOrdersAndMalformedCharges) {
    auto unknown = Commit("paypal_999", "");
    EXPECT_EQ(unknown->code, HttpRespCode::CommonErrorCode);

    // The space makes the channel name invalid; the second charge has a valid channel but product
    // 0, so each call has one fault.
    ChargeCreateRequest badChannel(nullptr, "", "pay pal", 3);
    auto refused = Response::ToObject<Response>(Send(badChannel)->body);
    EXPECT_EQ(refused->code, HttpRespCode::CommonErrorCode);
    ChargeCreateRequest badProduct(nullptr, "", "paypal", 0);
    EXPECT_EQ(Response::ToObject<Response>(Send(badProduct)->body)->code, HttpRespCode::CommonErrorCode);
    EXPECT_TRUE(server.Orders().empty());
}

}  // namespace
