/*
 * Pins down what the game-server request and response classes contain, without sending anything.
 * One table builds the requests and compares path, parameter keys and retry options with the
 * values the server and the client loop rely on; the other tests fill response data by hand and
 * check the values derived from it. Only the risk test needs the headless application, because its
 * answer depends on the server clock. Several derived values change when a field is set or a
 * method is called, so the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/NetTestSupport.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/gameserver/KycApi.hpp"
#include "net/gameserver/PaymentApi.hpp"

namespace {

using namespace NetWork;

// Keeps the order in which the parameters were added and any duplicates, so comparing the result
// checks both as well as the names.
std::vector<std::string> Keys(const HttpRequest& r) {
    std::vector<std::string> keys;
    for (const auto& p : r.Params) keys.push_back(p.key);
    return keys;
}

// A built request and the values its constructor must have given it. repeat counts attempts in
// total, repeatSpace is the pause between them and timeout is in seconds.
struct RequestCase {
    std::shared_ptr<HttpRequest> request;
    std::string api;
    std::vector<std::string> keys;
    int repeat;
    float repeatSpace;
    int timeout;
    bool callOnce;
};

// Some types appear twice to show a choice in their constructor. The text passed to a charge
// request is appended to its path, so "card" gives charge/create/card and an empty text leaves
// charge/create/. Empty end_url and url_params are left out of a commit and not sent as empty
// values.
TEST(Catalogue, RequestsCarryTheirPathParametersAndOptions) {
    const RequestCase cases[] = {
        {std::make_shared<ChargeChannelRequest>(nullptr), "charge/channel", {}, 1, 1.0f, 15, false},
        {std::make_shared<ChargeMallRequest>(nullptr), "charge/mall", {}, 1, 1.0f, 15, false},
        {std::make_shared<ChargeCreateRequest>(nullptr, "", "paypal", 3), "charge/create/", {"name", "charge_id"}, 1, 1.0f, 15, false},
        {std::make_shared<ChargeCreateRequest>(nullptr, "card", "x", 3), "charge/create/card", {"name", "charge_id"}, 1, 1.0f, 15, false},
        {std::make_shared<ChargeWebviewCommitRequest>(nullptr, "o1", "", ""), "charge/webview/commit", {"order_id"}, 5, 0, 150, true},
        {std::make_shared<ChargeWebviewCommitRequest>(nullptr, "o1", "e", "u"), "charge/webview/commit",
         {"order_id", "end_url", "url_params"}, 5, 0, 150, true},
        {std::make_shared<ChargeCreateCreditRequest>(nullptr), "charge/create/credit_card", {}, 1, 1.0f, 15, false},
        {std::make_shared<ChargeRecommendChannelRequest>(nullptr), "charge/recommend/channel", {}, 1, 1.0f, 15, false},
        {std::make_shared<ChargeFormCommitRequest>(nullptr), "charge/form/commit", {}, 1, 1.0f, 150, false},
        {std::make_shared<ChargeChannelPayCRequest>(nullptr), "payment/user/channel", {}, 1, 1.0f, 15, false},
        {std::make_shared<CraeteOrderPayCRequest>(nullptr, "paypal", 3, 1), "payment/order",
         {"name", "charge_id", "use_channel_recommend", "session_id"}, 1, 1.0f, 15, false},
        {std::make_shared<QueryOrderPayCRequest>(nullptr, "a-1"), "payment/query", {"app_order_id"}, 3, 0, 60, true},
        {std::make_shared<KYCTokenRequest>(nullptr, "L1"), "kyc/token", {"kyc_level"}, 1, 1.0f, 15, false},
        {std::make_shared<KYCCompleteRequest>(nullptr, "L1", 2), "kyc/submit", {"kyc_level", "kyc_type"}, 1, 1.0f, 15, false},
        {std::make_shared<KYCOptionalInfoRequest>(nullptr, "L1"), "kyc/info", {"kyc_level"}, 1, 1.0f, 15, false},
        {std::make_shared<KYCOptionalGetRewardRequest>(nullptr, "L1"), "kyc/reward", {"kyc_level"}, 3, 1.0f, 15, false},
        {std::make_shared<KYCStatusRequest>(nullptr, "L1"), "kyc/status", {"kyc_level"}, 1, 1.0f, 15, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->api, c.api);
        EXPECT_EQ(Keys(*c.request), c.keys) << c.api;
        EXPECT_EQ(c.request->repeat, c.repeat) << c.api;
        EXPECT_FLOAT_EQ(c.request->repeatSpace, c.repeatSpace) << c.api;
        EXPECT_EQ(c.request->timeout, c.timeout) << c.api;
        EXPECT_EQ(c.request->CallOnceWhenError, c.callOnce) << c.api;
    }
}

TEST(Catalogue, TypedParametersKeepTheirKinds) {
    ChargeCreateRequest create(nullptr, "", "paypal", 12);
    // The id is still held as a number here; it turns into text only when a body is written. Index
    // 1 relies on name having been added first.
    EXPECT_EQ(create.Params[1].value, ParamValue(12));
    CraeteOrderPayCRequest order(nullptr, "paypal", 3, 1);
    // std::get throws if the session id is held as anything but text, so this line also checks its
    // kind.
    const std::string& session = std::get<std::string>(order.Params[3].value.storage());
    // The session id is generated, so only its form can be checked: 32 characters, all of them
    // digits or lower-case letters.
    EXPECT_EQ(session.size(), 32u);
    EXPECT_EQ(session.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

// Uses the net fixture because IsInRisk() compares the end time with the server clock, which the
// fixture sets to a known value.
class RiskTest : public net_test::NetFixture {};

TEST_F(RiskTest, ARiskPeriodEndsWithTheServerClock) {
    ChargeCreateResponse::Data d;
    d.step = "risk_control";
    d.risk_charge_end_time = net_test::kServerTime + 2;
    EXPECT_TRUE(d.IsInRisk());
    // Six steps of half a second move the clock 3 seconds on, past an end time that lay 2 seconds
    // ahead.
    app.RunFor(3.0f, 0.5f);
    EXPECT_FALSE(d.IsInRisk());

    CraeteOrderPayCResponse::Data o;
    o.step = "risk_control";
    o.risk_charge_end_time = net_test::kServerTime + 100;
    EXPECT_TRUE(o.IsInRisk());
    // The exception wins although the step and an end time 100 seconds ahead would still mean
    // risk.
    o.except_risk_control = true;
    EXPECT_FALSE(o.IsInRisk());
    // except_risk_control is still set at this point, so this also shows that it does not affect
    // IsRiskUser().
    o.step = "risk_user";
    EXPECT_TRUE(o.IsRiskUser());
}

TEST(Catalogue, CardChargeDerivedValues) {
    ChargeCreateCreditResponse::Data d;
    EXPECT_EQ(d.ErrorEx(), "");
    EXPECT_FALSE(d.Failed());
    d.error = "x";
    d.error_code = 400;
    // Code 400 replaces the error text with a fixed "Fail", while another code such as 401 lets
    // the server's own text through.
    EXPECT_EQ(d.ErrorEx(), "Fail");
    d.error_code = 401;
    EXPECT_EQ(d.ErrorEx(), "x");
    EXPECT_TRUE(d.Failed());

    // The channel is what stands before the last underscore, so pay_pal_7 gives pay_pal and not
    // pay. An id with no underscore, or with nothing in front of it, gives an empty name.
    const std::pair<const char*, const char*> channels[] = {
        {"stripe_10023", "stripe"}, {"pay_pal_7", "pay_pal"}, {"_7", ""}, {"nochannel", ""}, {"", ""}};
    for (const auto& [orderId, channel] : channels) {
        ChargeCreateCreditResponse::Data c;
        c.order_id = orderId;
        EXPECT_EQ(c.ChannelName(), channel) << orderId;
    }
    d.step = "wait_form";
    // The step alone is not enough: without fields there is no form to fill in, and the same data
    // counts as waiting once one field has been added.
    EXPECT_FALSE(d.WaitForm());
    d.fields.push_back({"card", "text", "Card", ""});
    EXPECT_TRUE(d.WaitForm());
}

// The first call adds the client's values next to those the server sent, without replacing them,
// and returns the whole as JSON.
TEST(Catalogue, ExtraParametersAreAddedOnce) {
    CraeteOrderPayCResponse::Data d;
    d.extra_params["from_server"] = "kept";
    auto extra = nlohmann::json::parse(d.GetExtraParamJson());
    EXPECT_EQ(extra["from_server"], "kept");
    EXPECT_EQ(extra["platform"], "Android");
    EXPECT_TRUE(extra.contains("app_vesion"));
    EXPECT_EQ(extra["mobile_uid"], 0);
    EXPECT_EQ(extra["client_ips"], 0);
    // A second call returns an empty text and not the same JSON again, so a caller has to keep the
    // result of the first.
    EXPECT_EQ(d.GetExtraParamJson(), "");
}

TEST(Catalogue, ChannelListAndQueryTexts) {
    ChargeChannelPayCResponse channels;
    EXPECT_TRUE(channels.ToChargeChannels().empty());
    // Card is written last here but comes out first below. It also has an empty list of its own
    // and still counts as a channel.
    channels.data.channel_list = {{"paypal", {"a"}}, {"card", {}}};
    auto list = channels.ToChargeChannels();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "card");
    EXPECT_EQ(list[1].name, "paypal");

    QueryOrderPayCResponse::Data q;
    q.error_msg = "declined";
    // error_msg is only the fallback: as soon as tips_msg has text, that is what gets shown.
    EXPECT_EQ(q.TipsMsg(), "declined");
    q.tips_msg = "try later";
    EXPECT_EQ(q.TipsMsg(), "try later");
}

}  // namespace
