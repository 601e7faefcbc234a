#include <gtest/gtest.h>

#include <chrono>

#include "SandboxTestSupport.hpp"
#include "net/AESTool.hpp"
#include "net/HelperFuncs.hpp"
#include "sandbox/TestCards.hpp"

namespace {

using sandbox::OrderState;
using sandbox::TestCards;
using Params = std::vector<std::pair<std::string, std::string>>;

std::string NextYear() {
    auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    return std::to_string(static_cast<int>(today.year()) + 1);
}

class PayCenterTest : public sandbox_test::SandboxFixture {
protected:
    Params Launch(const std::string& appOrderId) const {
        Params params = PayCenterBase();
        params.insert(
            params.end(),
            {{"app_order_id", appOrderId}, {"amount", "4.99"}, {"callback_url", "https://"}, {"currency", "USD"}});
        return params;
    }

    Params Card(const std::string& appOrderId, std::string_view number, std::string year = NextYear()) const {
        Params params = Launch(appOrderId);
        params.insert(params.end(), {{"country", "US"},
                                     {"card_number", std::string(number)},
                                     {"cvc", "123"},
                                     {"year", std::move(year)},
                                     {"month", "12"},
                                     {"first_name", "Ada"},
                                     {"last_name", "Keep"},
                                     {"email", "ada@nightkeep.test"},
                                     {"white_list", ""}});
        return params;
    }

    nlohmann::json OrderStatusAfterQuery(const std::string& orderNo) {
        nlohmann::json query = sandbox_test::Json(QueryOrder(orderNo));
        EXPECT_EQ(query["status"], 1) << query.dump();
        return query["data"]["status"];
    }
};

struct Decision {
    const char* button;
    const char* marker;
    OrderState state;
};

class PaypalCheckoutTest : public PayCenterTest, public ::testing::WithParamInterface<Decision> {};

TEST_P(PaypalCheckoutTest, LaunchCheckoutPageAndOrderQueryAgree) {
    nlohmann::json launch =
        sandbox_test::Json(PayCenter("payments/paypal", Launch("2024-3-5-1709600000000-123456-23456")));
    ASSERT_EQ(launch["status"], 1) << launch.dump();
    const nlohmann::json& data = launch["data"];
    EXPECT_EQ(data["step"], "webview");
    EXPECT_EQ(data["app_order_id"], "2024-3-5-1709600000000-123456-23456");
    EXPECT_EQ(data["monitor"]["sub_string"], nlohmann::json({"/sandbox/end/paid", "/sandbox/end/cancelled"}));
    std::string orderNo = data["order_no"];

    std::string landing = Press(data["url"], GetParam().button);

    EXPECT_NE(landing.find(GetParam().marker), std::string::npos) << landing;
    nlohmann::json query = sandbox_test::Json(QueryOrder(orderNo));
    ASSERT_EQ(query["status"], 1) << query.dump();
    EXPECT_EQ(query["data"]["status"], static_cast<int>(GetParam().state));
    EXPECT_EQ(query["data"]["order_no"], orderNo);
    EXPECT_EQ(query["data"]["amount"], "4.99");
    EXPECT_EQ(query["data"]["currency"], "USD");
    EXPECT_EQ(server.FindOrder(orderNo)->pay_status, 1);
}

INSTANTIATE_TEST_SUITE_P(Decisions, PaypalCheckoutTest,
                         ::testing::Values(Decision{"pay", "/sandbox/end/paid", OrderState::PaySuccess},
                                           Decision{"cancel", "/sandbox/end/cancelled", OrderState::PayCancel}),
                         [](const auto& c) { return std::string(c.param.button); });

struct Refusal {
    const char* name;
    std::function<void(Params&)> tamper;
    int errorCode;
    const char* secret;
};

class PayCenterRefusalTest : public PayCenterTest, public ::testing::WithParamInterface<Refusal> {};

void Set(Params& params, const std::string& key, const std::string& value) {
    for (auto& [k, v] : params) {
        if (k == key) v = value;
    }
}

void Drop(Params& params, const std::string& key) {
    std::erase_if(params, [&](const auto& p) { return p.first == key; });
}

TEST_P(PayCenterRefusalTest, RefusesWithStatusZeroAndAnErrorAndCreatesNothing) {
    Params params = Launch("order-1");
    GetParam().tamper(params);
    nlohmann::json answer = sandbox_test::Json(PayCenter("payments/paypal", params, false, GetParam().secret));

    EXPECT_EQ(answer["status"], 0);
    EXPECT_EQ(answer["error"]["error_code"], GetParam().errorCode) << answer.dump();
    EXPECT_TRUE(answer["error"]["error_msg"].is_string());
    EXPECT_FALSE(answer.contains("data"));
    EXPECT_TRUE(server.Orders().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PayCenterRefusalTest,
    ::testing::Values(Refusal{"WrongSecret", [](Params&) {}, 401, "not-the-secret"},
                      Refusal{"UnknownAppKey", [](Params& p) { Set(p, "app_key", "someone-else"); }, 403, ""},
                      Refusal{"NoNonce", [](Params& p) { Drop(p, "nonce"); }, 400, ""},
                      Refusal{"UserIdNotANumber", [](Params& p) { Set(p, "app_user_id", "12a"); }, 400, ""},
                      Refusal{"NoTimestamp", [](Params& p) { Drop(p, "timestamp"); }, 400, ""},
                      Refusal{"NegativeAmount", [](Params& p) { Set(p, "amount", "-5"); }, 400, ""},
                      Refusal{"NoOrderId", [](Params& p) { Drop(p, "app_order_id"); }, 400, ""},
                      Refusal{"LowerCaseCurrency", [](Params& p) { Set(p, "currency", "usd"); }, 400, ""}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PayCenterTest, AChangedValueBreaksTheSignature) {
    Params params = Launch("order-1");
    sandbox::WireParams signedParams;
    for (auto& [key, value] : params) signedParams.Add(key, value);
    std::string signature = sandbox::WireSignatures::PayCenter(signedParams, server.settings().payCenterAppSecret);
    Set(params, "amount", "0.01");
    params.emplace_back("signature", signature);
    FormData form;
    for (auto& [key, value] : params) form.AddField(key, value);

    auto answer = sandbox_test::Json(
        client->Post("/api/v1/payments/paypal", ToText(form.Encode().body), "application/x-www-form-urlencoded"));

    EXPECT_EQ(answer["error"]["error_code"], 401);
    EXPECT_TRUE(server.Orders().empty());
}

struct CardCase {
    const char* name;
    std::string_view number;
    const char* step;
    OrderState state;
    bool opensPage;
};

class CardTest : public PayCenterTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardTest, TheCardDecidesTheStepAndTheOrderState) {
    nlohmann::json launch =
        sandbox_test::Json(PayCenter("payments/credit_card", Card("card-order", GetParam().number)));
    ASSERT_EQ(launch["status"], 1) << launch.dump();
    const nlohmann::json& data = launch["data"];

    EXPECT_EQ(data["step"], GetParam().step);
    EXPECT_EQ(data["url"] != "", GetParam().opensPage);
    EXPECT_EQ(data["status"], static_cast<int>(GetParam().state));
    EXPECT_EQ(OrderStatusAfterQuery(data["order_no"]), static_cast<int>(GetParam().state));
    if (GetParam().opensPage) {
        EXPECT_EQ(data["url"], server.url() + "/sandbox/pay/" + data["order_no"].get<std::string>());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardTest,
    ::testing::Values(CardCase{"Pays", TestCards::kPays, "complete", OrderState::PaySuccess, false},
                      CardCase{"Refused", TestCards::kRefused, "wait_form", OrderState::PayFailed, false},
                      CardCase{"Browser", TestCards::kBrowser, "browser", OrderState::Paying, true},
                      CardCase{"OtherValidCard", "5555555555554444", "webview", OrderState::Paying, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(CardTest, TheRefusedCardAsksForOtherCardData) {
    nlohmann::json launch =
        sandbox_test::Json(PayCenter("payments/credit_card", Card("card-order", TestCards::kRefused)));
    ASSERT_EQ(launch["data"]["fields"].size(), 2u);
    EXPECT_EQ(launch["data"]["fields"][0]["key"], "card_number");
}

TEST_F(CardTest, TheBrowserStepIsPaidOnItsPageAndThenQueried) {
    nlohmann::json launch =
        sandbox_test::Json(PayCenter("payments/credit_card", Card("card-order", TestCards::kBrowser)));
    Press(launch["data"]["url"], "pay");
    EXPECT_EQ(OrderStatusAfterQuery(launch["data"]["order_no"]), static_cast<int>(OrderState::PaySuccess));
}

struct BadCard {
    const char* name;
    std::string key;
    std::string value;
};

class BadCardTest : public PayCenterTest, public ::testing::WithParamInterface<BadCard> {};

TEST_P(BadCardTest, IsRefusedWithoutAnOrder) {
    Params params = Card("card-order", "5555555555554444");
    Set(params, GetParam().key, GetParam().value);
    nlohmann::json launch = sandbox_test::Json(PayCenter("payments/credit_card", params));
    EXPECT_EQ(launch["status"], 0);
    EXPECT_EQ(launch["error"]["error_code"], 400);
    EXPECT_TRUE(server.Orders().empty());
}

INSTANTIATE_TEST_SUITE_P(BadCards, BadCardTest,
                         ::testing::Values(BadCard{"LuhnInvalid", "card_number", "4242424242424241"},
                                           BadCard{"TooShort", "card_number", "42424242"},
                                           BadCard{"WithSpaces", "card_number", "4242 4242 4242 4242"},
                                           BadCard{"Expired", "year", "2001"}, BadCard{"NoSuchMonth", "month", "13"},
                                           BadCard{"ShortCvc", "cvc", "12"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PayCenterTest, TheCardCheckoutCarriesAnEncryptedHelperThatTheGameCanRead) {
    nlohmann::json launch =
        sandbox_test::Json(PayCenter("payments/credit_card", Card("card-order", "5555555555554444")));
    const nlohmann::json& helpers = launch["data"]["helpers"];
    ASSERT_EQ(helpers.size(), 1u);
    std::string subString = helpers[0]["sub_string"];
    std::string content = helpers[0]["content"];
    std::string iv = content.substr(0, content.find('#'));
    std::string sealed = content.substr(content.find('#') + 1);

    AESTool tool(server.settings().payCenterAppSecret, iv, CipherMode::CBC, PaddingMode::PKCS7);
    std::string script = HelperFuncs::Base64StringToString(tool.Decipher(sealed));

    EXPECT_EQ(iv.size(), 16u);
    EXPECT_EQ(std::count(content.begin(), content.end(), '#'), 1);
    EXPECT_TRUE(script.starts_with("function all(){")) << script;
    EXPECT_NE(launch["data"]["url"].get<std::string>().find(subString), std::string::npos);
}

TEST_F(PayCenterTest, TheHelperReportsThatItRanOnItsPage) {
    nlohmann::json launch =
        sandbox_test::Json(PayCenter("payments/credit_card", Card("card-order", "5555555555554444")));
    std::string page = launch["data"]["url"].get<std::string>().substr(server.url().size());
    auto ping = client->Post(page + "/helper");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, 204);
    EXPECT_EQ(server.FindOrder(launch["data"]["order_no"].get<std::string>())->helperRuns, 1);
}

TEST_F(PayCenterTest, PaypalCarriesNoHelpers) {
    nlohmann::json launch = sandbox_test::Json(PayCenter("payments/paypal", Launch("order-1")));
    EXPECT_FALSE(launch["data"].contains("helpers"));
}

TEST_F(PayCenterTest, ARepeatedLaunchOfTheSameOrderGivesTheSameOrder) {
    nlohmann::json first = sandbox_test::Json(PayCenter("payments/paypal", Launch("order-1")));
    nlohmann::json again = sandbox_test::Json(PayCenter("payments/paypal", Launch("order-1")));
    EXPECT_EQ(first["data"]["order_no"], again["data"]["order_no"]);
    EXPECT_EQ(server.Orders().size(), 1u);
}

TEST_F(PayCenterTest, AnotherUsersOrderIsNotFound) {
    nlohmann::json launch = sandbox_test::Json(PayCenter("payments/paypal", Launch("order-1")));
    nlohmann::json query = sandbox_test::Json(QueryOrder(launch["data"]["order_no"], kUserId + 1));
    EXPECT_EQ(query["status"], 0);
    EXPECT_EQ(query["error"]["error_code"], 404);
}

TEST_F(PayCenterTest, TheJournalKeepsCardDataMasked) {
    sandbox_test::Json(PayCenter("payments/credit_card", Card("card-order", TestCards::kPays)));
    auto seen = server.LastRequest("payments/credit_card");
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->authentic);
    EXPECT_EQ(*seen->params.Find("card_number"), "************4242");
    EXPECT_EQ(*seen->params.Find("cvc"), "***");
    EXPECT_EQ(seen->params.Find("signature"), nullptr);
}

}  // namespace
