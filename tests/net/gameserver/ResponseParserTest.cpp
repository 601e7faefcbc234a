/*
 * Checks how server answers become typed records: a path and a JSON text go into
 * ResponseParser::ToObjectEx, and the Response that comes back is narrowed with As<T>() to the
 * record registered for that path. The fixture fills the parser catalogue first, because a path
 * without a registered parser ends in SerializeFail whatever its JSON says. Failures are read from
 * the returned record, as a code with an error text, so the tests look into the result even for
 * bad input. The activity-end codes are plain number checks and need no fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/NetTestSupport.hpp"
#include "net/gameserver/ApiCatalogue.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/gameserver/KycApi.hpp"
#include "net/gameserver/PaymentApi.hpp"
#include "net/gameserver/ResponseParser.hpp"

namespace {

using namespace NetWork;

class ResponseParserTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so registration runs many times in one
    // process and has to tolerate repeats.
    ResponseParserTest() { ApiCatalogue::RegisterParsers(); }
};

TEST_F(ResponseParserTest, AnUnregisteredPathNeverReachesTheMapper) {
    // The JSON is valid and says code 0, so the SerializeFail below can only come from the path
    // lookup.
    auto r = ResponseParser::ToObjectEx("no/such/api", "{\"code\":0}");
    EXPECT_EQ(r->code, HttpRespCode::SerializeFail);
    EXPECT_EQ(r->error, "[no/such/api]: error=未注册解析器");
}

TEST_F(ResponseParserTest, MissingMembersKeepTheirDefaults) {
    // Covers both directions of a mismatch: "extra" is unknown to the record and is ignored, while
    // time, error, popup_notice and most of data are absent and must not make the mapping fail.
    auto r = ResponseParser::ToObjectEx("charge/create/", R"({"code":0,"data":{"step":"risk_control"},"extra":[1,2]})");
    auto* create = r->As<ChargeCreateResponse>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->code, 0);
    EXPECT_FALSE(create->time);
    // An absent time stays empty in the optional field, and TimeSpan() turns that into 0 so that
    // callers need no check of their own.
    EXPECT_EQ(create->TimeSpan(), 0);
    EXPECT_EQ(create->Error(), "");
    EXPECT_FALSE(create->HasPopupNotice());
    EXPECT_EQ(create->data.step, "risk_control");
    EXPECT_FALSE(create->data.risk_charge_end_time);
    EXPECT_FALSE(create->data.IsInRisk()) << "a risk step without an end is not in risk";
}

TEST_F(ResponseParserTest, EnvelopeMembersMapByName) {
    auto r = ResponseParser::ToObjectEx(
        "kyc/status", R"({"code":1100,"time":1700000123,"message":"m","error":"e","errors":["x"],"tag":{"k":[1]},
                          "popup_notice":{"id":3,"title":"t"},"notification":[{"name":"n"}],"data":{"kyc_level":"L2"}})");
    auto* status = r->As<KYCStatusResponse>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->code, HttpRespCode::ReLogin);
    EXPECT_EQ(status->TimeSpan(), 1700000123);
    EXPECT_EQ(status->Error(), "e");
    // popup_notice is dereferenced on the next line, so its presence has to be asserted, not just
    // expected.
    ASSERT_TRUE(status->HasPopupNotice());
    EXPECT_EQ(status->popup_notice->title, "t");
    EXPECT_EQ(status->notification.at(0).name, "n");
    EXPECT_EQ(status->tag.at("k"), nlohmann::json::array({1}));
    EXPECT_EQ(status->data.kyc_level, "L2");
}

struct BadAnswer {
    const char* what;
    std::string json;
};

TEST_F(ResponseParserTest, MalformedAnswersGiveSerializeFailAndAFreshRecord) {
    // 10000 opening brackets and no closing one: the parser has to give up with an error instead
    // of exhausting the stack by recursion.
    std::string deep(10000, '[');
    // 17 << 20 is 17825792 characters inside otherwise valid JSON with code 0, so only its size
    // can make this answer fail.
    std::string huge = R"({"code":0,"message":")" + std::string(17u << 20, 'x') + "\"}";
    // Each row breaks the answer in one way. The fraction matters because 0.5 cut down to an int
    // would be 0, the code of a good answer. In the UTF-8 row, \xC3 opens a two-byte sequence that
    // \x28 cannot continue.
    const BadAnswer cases[] = {
        {"not JSON", "<html>502</html>"},
        {"empty", ""},
        {"truncated", R"({"code":0,"data":{"step":"webv)"},
        {"wrong envelope type", R"({"code":"zero"})"},
        {"wrong data member type", R"({"code":0,"data":{"charge_id":"12"}})"},
        {"data not an object", R"({"code":0,"data":[1]})"},
        {"fraction for an int", R"({"code":0.5})"},
        {"int out of range", R"({"code":1e300})"},
        {"top level array", "[1,2,3]"},
        {"deeply nested", deep},
        {"deeply nested inside a free-form member", R"({"tag":{"k":)" + deep + "}}"},
        {"very large", huge},
        {"invalid UTF-8", "{\"message\":\"\xC3\x28\"}"},
    };
    for (const auto& c : cases) {
        auto r = ResponseParser::ToObjectEx("charge/create/", c.json);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(r->code, HttpRespCode::SerializeFail) << c.what;
        EXPECT_FALSE(r->error.empty()) << c.what;
        // The bound keeps the parser from quoting the whole input in its error text, which for the
        // 17 MiB row would flood a log.
        EXPECT_LT(r->error.size(), 2000u) << c.what;
        auto* create = r->As<ChargeCreateResponse>();
        // Even a failed answer has the record type of its path, so a caller may narrow it first
        // and look at the code afterwards.
        ASSERT_NE(create, nullptr) << c.what;
        EXPECT_EQ(create->data.charge_id, 0) << c.what << ": a failed mapping must not leave partial values";
    }
}

TEST_F(ResponseParserTest, EveryCataloguePathGivesItsOwnRecord) {
    struct Entry {
        const char* api;
        // A plain function pointer is enough because the lambdas below capture nothing; each one
        // fixes the record type that its path must give.
        bool (*isRight)(Response&);
    };
    // A new catalogue path needs a row here. The credit_card row also demands that the record does
    // not pass as ChargeFormCommitResponse, which keeps the two types distinct under As<T>().
    const Entry entries[] = {
        {"charge/channel", [](Response& r) { return r.As<ChargeChannelResponse>() != nullptr; }},
        {"charge/mall", [](Response& r) { return r.As<ChargeMallResponse>() != nullptr; }},
        {"charge/create/", [](Response& r) { return r.As<ChargeCreateResponse>() != nullptr; }},
        {"charge/webview/commit", [](Response& r) { return r.As<ChargeWebviewCommitResponse>() != nullptr; }},
        {"charge/create/credit_card",
         [](Response& r) { return r.As<ChargeCreateCreditResponse>() != nullptr && r.As<ChargeFormCommitResponse>() == nullptr; }},
        {"charge/recommend/channel", [](Response& r) { return r.As<ChargeRecommendChannelResponse>() != nullptr; }},
        {"charge/form/commit", [](Response& r) { return r.As<ChargeFormCommitResponse>() != nullptr; }},
        {"payment/user/channel", [](Response& r) { return r.As<ChargeChannelPayCResponse>() != nullptr; }},
        {"payment/order", [](Response& r) { return r.As<CraeteOrderPayCResponse>() != nullptr; }},
        {"payment/query", [](Response& r) { return r.As<QueryOrderPayCResponse>() != nullptr; }},
        {"kyc/token", [](Response& r) { return r.As<KYCTokenResponse>() != nullptr; }},
        {"kyc/submit", [](Response& r) { return r.As<KYCCompleteResponse>() != nullptr; }},
        {"kyc/info", [](Response& r) { return r.As<KYCOptionalInfoResponse>() != nullptr; }},
        {"kyc/reward", [](Response& r) { return r.As<KYCOptionalGetRewardResponse>() != nullptr; }},
        {"kyc/status", [](Response& r) { return r.As<KYCStatusResponse>() != nullptr; }},
    };
    for (const auto& e : entries) {
        auto r = ResponseParser::ToObjectEx(e.api, R"({"code":0})");
        EXPECT_EQ(r->code, 0) << e.api;
        EXPECT_TRUE(e.isRight(*r)) << e.api;
    }
}

TEST_F(ResponseParserTest, RecordsRoundTripThroughToJson) {
    const std::string answer =
        R"({"code":0,"data":{"list":[{"id":7,"type":"wood","amount":4.99,"extra_items":{"1":100,"2":500},"posision":1,"first_buy":1,"extra_recommend":2}],"config":{"diamond":"d"},"season_card_list":[]}})";
    auto first = ResponseParser::ToObjectEx("charge/mall", answer);
    // ToJson() is called through the base record and its text is parsed again under the same path,
    // so it has to write the whole envelope with the member names the parser reads, including
    // "posision" as spelled.
    auto again = ResponseParser::ToObjectEx("charge/mall", first->ToJson());
    auto* mall = again->As<ChargeMallResponse>();
    ASSERT_NE(mall, nullptr);
    ASSERT_EQ(mall->data.list.size(), 1u);
    const auto& c = mall->data.list[0];
    EXPECT_EQ(c.id, 7);
    EXPECT_DOUBLE_EQ(c.amount, 4.99);
    // extra_items holds 100 under "1" and 500 under "2"; the result is 500, so the string keys
    // must survive the round trip along with the amounts.
    EXPECT_DOUBLE_EQ(c.RewardDiamond(), 500);
    EXPECT_TRUE(c.IsFirstBuy());
    EXPECT_EQ(c.UseChannelRecommend(), 1);
    EXPECT_EQ(mall->data.config.diamond, "d");
}

TEST(HttpRespCode, ActivityEndCodes) {
    EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1140));
    EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1145));
    EXPECT_FALSE(HttpRespCode::IsActivityEndCode(1100));
    // 1144 lies between the two accepted codes 1140 and 1145, so the check cannot be written as a
    // range.
    EXPECT_FALSE(HttpRespCode::IsActivityEndCode(1144));
}

}  // namespace
