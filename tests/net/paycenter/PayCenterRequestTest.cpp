// Pay-center requests and answers without a network: the signature, the
// three renderings, the nonce and time stamp, the call table, the answer
// envelope and the card helper scripts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "net/wire/AESTool.hpp"
#include "net/wire/Digest.hpp"
#include "net/NetTestSupport.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "sandbox/WireParams.hpp"

namespace net_test {
namespace {

using NetWorkPayC::PayCenterRequest;
using NetWorkPayC::PayCenterResponse;

constexpr const char* kAppKey = "app-key-1";
// Exactly 16 bytes, because Seal also uses it as an AES key; another length may only be 24 or 32.
constexpr const char* kAppSecret = "pc-secret-16byte";
constexpr int kUser = 23456;

// Supplies fixed settings and a captured log, so signatures and log lines can be compared as
// literals.
class PayCenterRequestTest : public NetFixture {
protected:
    // A request takes its app key and user id when it is constructed, so these values must be in
    // place before a test builds one. The build code shows up as the version of the merchant call.
    PayCenterRequestTest() {
        engine::Prefs::SetInt("USERID", kUser);
        settings->payCenterAppKey = kAppKey;
        settings->payCenterAppSecret = kAppSecret;
        settings->buildCode = "build-77";
    }

    // A launch whose nonce is fixed, so that its signature is known.
    static std::shared_ptr<NetWorkPayC::LaunchPaypalRequest> Launch() {
        // The callback may be null here because the request is only rendered and never sent.
        auto request = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
        // The nonce is the first parameter a request gets. It has to be replaced before rendering,
        // since signing can reorder Params and index 0 would then be another key.
        request->Params.at(0).value = "abcdefghijklmnop";
        return request;
    }

    // Gives the keys in their present order, so a test can see whether a rendering has sorted the
    // parameters.
    static std::vector<std::string> Keys(const PayCenterRequest& request) {
        std::vector<std::string> keys;
        for (const auto& p : request.Params) keys.push_back(p.key);
        return keys;
    }

    engine::LogCapture log;
};

TEST_F(PayCenterRequestTest, SignsBase64PairsInKeyOrderSaltedWithTheSecretAndLogsOnlyTheSignature) {
    auto request = Launch();
    request->AddParam("b", "x");
    request->AddParam("a", 1);
    FormData form;
    // One call stamps the time, fills the form, and signs. Nothing is signed before this point.
    request->SetFormFields(form);

    // The parameters were added as nonce, app_key, app_user_id, b, a; signing leaves Params itself
    // sorted and not just a copy.
    EXPECT_EQ(Keys(*request), (std::vector<std::string>{"a", "app_key", "app_user_id", "b", "nonce", "timestamp"}));
    // MD5 of YQ==MQ==&YXBwX2tleQ==YXBwLWtleS0x&...&dGltZXN0YW1wMTcwMDAwMDAwMA==&pc-secret-16byte
    EXPECT_EQ(request->signature, "9c4b79fc2816aa1f73371760cdbc826e");
    EXPECT_TRUE(log.Contains("<color=purple>【PayCenterRequest payments/paypal】</color> signatured=9c4b79fc2816aa1f73371760cdbc826e"));
    // Looks through every captured line for the secret and for "YQ==MQ==", the encoded pair a=1
    // that starts the signature source. Either one in a log would reveal what the signature is
    // made of.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(kAppSecret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("YQ==MQ=="), std::string::npos) << "the signature source stays out of the log";
    }
}

TEST(PayCenterSignatureOfTest, SignsBase64KeysAndValuesEachEndedByAnAmpersandFollowedByTheSecret) {
    // Given out of order on purpose, as SignatureOf has to sort them itself.
    NetWork::TextParams params = {{"b", "x"},       {"a", "1"},
                                  {"nonce", "abcdefghij012345"},
                                  {"app_key", "k"}, {"app_user_id", "12345"},
                                  {"timestamp", "1700000000"}};
    // Written out by hand: "a" becomes YQ== and "1" becomes MQ==, joined without "=" between them
    // and ended by "&". The last pair has its "&" too, and the secret follows unencoded.
    std::string source =
        "YQ==MQ==&YXBwX2tleQ==aw==&YXBwX3VzZXJfaWQ=MTIzNDU=&Yg==eA==&bm9uY2U=YWJjZGVmZ2hpajAxMjM0NQ==&"
        "dGltZXN0YW1wMTcwMDAwMDAwMA==&SECRET";
    EXPECT_EQ(PayCenterRequest::SignatureOf(params, "SECRET"), Digest::Hex(Digest::Md5(AsBytes(source)), false));
}

// The key order worked out from the pay center's rule ("_" before digits
// before letters, letters case-blind, lower case first on a tie), not from
// our code. Source: YV8xMw==&YTE=NA==&YWI=Ng==&YUI=NQ==&YWxwaGE=Mg==&WmV0YQ==MQ==&SECRET
TEST(PayCenterSignatureOfTest, KeysWithDigitsUnderscoresAndCapitalsSignInThePayCentersOrder) {
    const NetWork::TextParams params = {{"Zeta", "1"}, {"aB", "5"}, {"alpha", "2"},
                                        {"a1", "4"},   {"ab", "6"}, {"a_1", "3"}};
    EXPECT_EQ(PayCenterRequest::SignatureOf(params, "SECRET"), "38b40d45dcb407aeeb049b71c2c3289b");
}

TEST_F(PayCenterRequestTest, EveryRequestStartsWithAFreshNonceTheKeyAndTheUser) {
    PayCenterRequest first(nullptr), second(nullptr);
    // Asserted first because the indexes used below rely on this order, as do Launch() and the
    // call table test.
    ASSERT_EQ(Keys(first), (std::vector<std::string>{"nonce", "app_key", "app_user_id"}));
    const std::string nonce = first.Params[0].value.Text();
    EXPECT_EQ(nonce.size(), 16u);
    EXPECT_EQ(nonce.find_first_not_of(PayCenterRequest::nonceChars), std::string::npos);
    EXPECT_NE(nonce, second.Params[0].value.Text());
    EXPECT_EQ(first.Params[1].value, ParamValue(kAppKey));
    EXPECT_EQ(first.Params[2].value, ParamValue(kUser)) << "the user id goes out as an integer";
}

TEST_F(PayCenterRequestTest, EveryRenderCarriesTheCurrentStampInPlace) {
    // A new request has no timestamp; the first rendering adds it, and later ones must replace its
    // value instead of adding a second entry.
    auto request = Launch();
    request->GenGetParams();
    ServerTimeTool::Set(kServerTime + 7);
    request->GenGetParams();

    int stamps = 0;
    for (const auto& p : request->Params) stamps += p.key == "timestamp" ? 1 : 0;
    EXPECT_EQ(stamps, 1);
    // The timestamp is last here because it sorts behind app_key, app_user_id and nonce.
    EXPECT_EQ(request->Params.back().value, ParamValue(kServerTime + 7));
}

TEST_F(PayCenterRequestTest, QueryStringEscapesWhatWouldReachTheServerAsSomethingElse) {
    auto request = Launch();
    // Unescaped, "&" would end the value and start a new parameter, and "+" would be read as a
    // space by a form decoder.
    request->AddParam("note", "a&b+c d");
    const std::string query = request->GenGetParams();

    // rfind with position 0 tests for a prefix. In the query string the signature leads and the
    // parameters follow in sorted order, unlike in the form and the JSON body, where the signature
    // closes.
    EXPECT_EQ(query.rfind("signature=" + request->signature + "&app_key=app-key-1&app_user_id=23456&nonce=", 0), 0u)
        << query;
    EXPECT_NE(query.find("&note=a%26b%2Bc%20d&timestamp=1700000000"), std::string::npos) << query;
}

TEST_F(PayCenterRequestTest, FormLeavesOutWhatCannotBeSentAndEndsWithTheSignature) {
    auto request = Launch();
    // One entry without a key and one without a value: both are skipped with a log line, and
    // amount, added after them, still goes out.
    request->AddParam("", "orphan");
    request->AddParam("gone", ParamValue());
    request->AddParam("amount", 4.99);
    FormData form;
    request->SetFormFields(form);

    std::vector<std::string> names;
    for (const auto& [name, value] : form.fields()) names.push_back(name);
    // The fields keep the order in which they were added, although signing sorts Params, so the
    // form has to be filled before the signature is worked out.
    EXPECT_EQ(names, (std::vector<std::string>{"nonce", "app_key", "app_user_id", "amount", "timestamp", "signature"}));
    EXPECT_EQ(form.fields().back().second, request->signature);
    EXPECT_TRUE(log.Contains("PayCenterRequest SetFormFields 错误 api=payments/paypal error:Key=null"));
    EXPECT_TRUE(log.Contains("PayCenterRequest SetFormFields 错误 api=payments/paypal error:Value=null"));
}

TEST_F(PayCenterRequestTest, TypedJsonBodyKeepsEveryKindAndVerifiesAtTheServer) {
    auto request = Launch();
    request->useRawData = true;
    // A float, to make sure it is written as 4.99. Widened to double first, it would come out as
    // 4.98999977..., and the signed text would differ as well.
    request->AddParam("amount", 4.99f);
    request->AddParam("count", 3);
    // 2^40 = 1099511627776 does not fit in 32 bits, so a detour through int would show.
    request->AddParam("big", std::int64_t{1} << 40);
    request->AddParam("flag", true);
    request->AddParam("name", "x");
    const std::string text = request->GenPostJsonData();
    nlohmann::json body = nlohmann::json::parse(text);

    // Compared as text because the parsed object sorts its keys and would hide the order in which
    // they were written.
    EXPECT_NE(text.find(R"("amount":4.99,"count":3,"big":1099511627776,"flag":true,"name":"x","timestamp":1700000000,)"),
              std::string::npos)
        << text;
    EXPECT_TRUE(body["app_user_id"].is_number_integer());
    EXPECT_TRUE(text.ends_with(",\"signature\":\"" + request->signature + "\"}")) << "the signature comes last";
    // Follows the receiving side: take the signature out, turn the remaining typed values back
    // into text and sign them. This matches only if both sides write numbers and booleans in the
    // same way.
    nlohmann::json signedPart = body;
    signedPart.erase("signature");
    EXPECT_EQ(PayCenterRequest::SignatureOf(sandbox::WireParams::FromJsonObject(signedPart).entries(), kAppSecret),
              request->signature);
}

// Under a locale whose decimal mark is a comma (set for the whole process
// once the web view's toolkit starts) a float still goes out as signed.
TEST_F(PayCenterRequestTest, AFloatGoesOutAsSignedUnderACommaDecimalLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    auto request = Launch();
    request->useRawData = true;
    request->AddParam("amount", 4.99f);
    const std::string text = request->GenPostJsonData();
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_NE(text.find(R"("amount":4.99,)"), std::string::npos) << text;
}

TEST_F(PayCenterRequestTest, WaitNameIsStoredWithThePayCenterPrefix) {
    PayCenterRequest request(nullptr);
    EXPECT_TRUE(request.waitName.empty());
    // The prefix is added by the assignment itself, so callers pass the bare name. An unset name
    // stays empty and gets no prefix.
    request.waitName = "CreditCardUI";
    EXPECT_EQ(request.waitName.str(), "PayC_CreditCardUI");
}

// What one call must look like before it is sent. repeat counts all attempts, not the extra ones:
// the unreachable order query fails five times with repeat 5, with pauses of repeatSpace seconds
// between.
struct CallRow {
    const char* name;
    // A factory and not a finished request, because the table is built before any fixture exists;
    // made that early, the request would miss the app key, the user and "build-77".
    std::function<std::shared_ptr<PayCenterRequest>()> make;
    std::string api;
    int repeat;
    float repeatSpace;
    int timeout;
    std::vector<std::pair<std::string, std::string>> own;  // parameters after the three defaults
};

// Inherits the settings of PayCenterRequestTest, which are in place by the time the row's factory
// runs.
class PayCenterCallTest : public PayCenterRequestTest, public ::testing::WithParamInterface<CallRow> {};

TEST_P(PayCenterCallTest, CallHasItsPathRetriesTimeOutAndParameters) {
    const CallRow& row = GetParam();
    auto request = row.make();
    EXPECT_EQ(request->api, row.api);
    EXPECT_EQ(request->repeat, row.repeat);
    EXPECT_FLOAT_EQ(request->repeatSpace, row.repeatSpace);
    EXPECT_EQ(request->timeout, row.timeout);
    std::vector<std::pair<std::string, std::string>> own;
    // Skips nonce, app_key and app_user_id, which every request has. No timestamp appears either,
    // as nothing has been rendered yet. Values are compared as text, so their type is not checked
    // here.
    for (std::size_t i = 3; i < request->Params.size(); ++i) own.emplace_back(request->Params[i].key, request->Params[i].value.Text());
    EXPECT_EQ(own, row.own);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores. QueryOrder alone waits 2 seconds between attempts and has a time-out of 60.
INSTANTIATE_TEST_SUITE_P(
    Calls, PayCenterCallTest,
    ::testing::Values(
        CallRow{"Paypal", [] { return std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr); }, "payments/paypal", 5, 1.0f, 30, {}},
        CallRow{"CreditCard", [] { return std::make_shared<NetWorkPayC::LaunchCreditCardRequest>(nullptr); },
                "payments/credit_card", 5, 1.0f, 30, {}},
        CallRow{"ApplePay", [] { return std::make_shared<NetWorkPayC::LaunchApplePayRequest>(nullptr); }, "payments/apple_pay", 5, 1.0f, 30, {}},
        CallRow{"Merchant", [] { return std::make_shared<NetWorkPayC::GetMerchantRequest>("eu", nullptr); }, "pay/merchant", 5, 1.0f, 30,
                {{"group", "eu"}, {"version", "build-77"}}},
        CallRow{"QueryOrder", [] { return std::make_shared<NetWorkPayC::QueryOrderRequest>("PC100001", nullptr); },
                "client/orders/query", 5, 2.0f, 60, {{"order_no", "PC100001"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// One answer text with what the envelope must report for it. A status of -1 stands for none,
// either because the member is absent or because the text does not parse.
struct AnswerRow {
    const char* name;
    const char* json;
    int status;
    std::string errorString;
    std::string toUser;
};

class PayCenterAnswerTest : public PayCenterRequestTest, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(PayCenterAnswerTest, EnvelopeTellsStatusAndErrorTexts) {
    const AnswerRow& row = GetParam();
    auto answer = PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(row.json);
    EXPECT_EQ(answer.Status(), row.status);
    // Only 1 is success, so an answer without a status counts as failed just like one with status
    // 0.
    EXPECT_EQ(answer.IsFailed(), row.status != 1);
    EXPECT_EQ(answer.ErrorString(), row.errorString);
    EXPECT_EQ(answer.ErrorStringToUser(), row.toUser);
}

// "Paid" has status 3 inside data, which must not replace the envelope's 1. It also gives "Charge
// Failed" as user text, so callers have to ask IsFailed() first. Of the two rows with a message,
// the one with error_code 404 shows it to the user and the one with 0 does not. "NotJson" breaks
// off after "status":1, and that 1 must not be kept.
INSTANTIATE_TEST_SUITE_P(
    Answers, PayCenterAnswerTest,
    ::testing::Values(
        AnswerRow{"Paid", R"({"info":"","status":1,"data":{"order_no":"PC1","status":3}})", 1, "", "Charge Failed"},
        AnswerRow{"NoStatus", R"({"info":""})", -1, "", "Charge Failed"},
        AnswerRow{"Refused", R"({"status":0,"error":{"error_code":404,"error_msg":"order not found"}})", 0,
                  "error_code=404,error_msg=order not found", "order not found"},
        AnswerRow{"ClientHttpFailure",
                  R"({"info":"","status":0,"error":{"error_code":0,"error_msg":"Request Successfully, but server error. Status Code: 502-Bad Gateway, Text: "}})",
                  0, "error_code=0,error_msg=Request Successfully, but server error. Status Code: 502-Bad Gateway, Text: ",
                  "Charge Failed"},
        AnswerRow{"NoMessage", R"({"status":0,"error":{"error_code":9}})", 0, "error_code=9,error_msg=", "Charge Failed"},
        AnswerRow{"NotJson", R"({"status":1,"data":)", -1, "", "Charge Failed"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PayCenterRequestTest, AnswerThatDoesNotMapIsAFailureWithAWarning) {
    // Valid JSON with a string where a number belongs: the mapping error ends in a failed record
    // and a log line, not in an exception to the caller.
    auto answer = PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(R"({"status":"one"})");
    EXPECT_TRUE(answer.IsFailed());
    EXPECT_TRUE(log.Contains("PayCenterResponse ToObject fail: "));
}

// "IV#cipher" as the pay center seals a script: AES-CBC under the secret.
std::string Seal(const std::string& iv, const std::string& script) {
    // The IV travels in clear before the "#" and must be 16 bytes, the AES block size, without a
    // "#" of its own. The key is the secret that the fixture also puts into the settings, which is
    // how the helper can decrypt the result.
    return iv + "#" + AESTool(kAppSecret, iv, CipherMode::CBC, PaddingMode::PKCS7).Encrypt(script);
}

TEST_F(PayCenterRequestTest, HelpersBecomeScriptsOnlyWhenWholeAndDecryptable) {
    const std::string iv = "0123456789abcdef";
    NetWorkPayC::LaunchCreditCardResponse::Data data;
    // The first and last entries are good; those between have one defect each: no page, a second
    // "#", no "#" at all, and an IV of the wrong length. In the last of these, substr(17) cuts off
    // the 16-byte IV and its "#", leaving just the cipher text. The final entry has another IV, so
    // each must be opened with its own.
    data.helpers = {
        {"/pay/", Seal(iv, "first();")},
        {"", Seal(iv, "no page")},
        {"/pay/", Seal(iv, "three") + "#parts"},
        {"/pay/", "no-separator"},
        {"/pay/", "short-iv#" + Seal(iv, "x").substr(17)},
        {"/confirm/", Seal("fedcba9876543210", "second();")},
    };
    std::vector<NetWorkPayC::JavaScript> scripts = data.HelperToJavaScript();

    // Bad entries are dropped without ending the loop, and the good ones keep their order, so
    // /confirm/ moves up to index 1.
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0].sub_string, "/pay/");
    EXPECT_EQ(scripts[0].script, "first();");
    EXPECT_EQ(scripts[1].sub_string, "/confirm/");
    EXPECT_EQ(scripts[1].script, "second();");
    EXPECT_TRUE(log.Contains("does not decrypt"));
}

}  // namespace
}  // namespace net_test
