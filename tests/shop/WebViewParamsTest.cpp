// The checkout's parameters: end markers, the page script for an address,
// the channel from the order id.
#include <gtest/gtest.h>

#include "shop/WebViewParams.hpp"

namespace {

TEST(WebViewParams, EndMarkersAndPageScriptsArePlainSubstringsOfTheAddress) {
    WebViewParams params;
    params.sub_string = {"/end/paid", "/end/cancelled"};
    params.javascripts = {{"/pay/", "first"}, {"/pay/card", "second"}};
    EXPECT_TRUE(params.CheckChargeEnd("https://x.test/end/paid?order=1"));
    EXPECT_FALSE(params.CheckChargeEnd("https://x.test/END/PAID"));
    EXPECT_FALSE(params.CheckChargeEnd(""));
    // An empty marker from the server would be a substring of every address.
    params.sub_string.insert(params.sub_string.begin() + 1, "");
    EXPECT_FALSE(params.CheckChargeEnd("https://x.test/pay/card?step=2"));
    EXPECT_TRUE(params.CheckChargeEnd("https://x.test/end/cancelled"));
    EXPECT_EQ(params.CheckEvaluateJavaScript("https://x.test/pay/card/7"), "first") << "the first match wins";
    EXPECT_EQ(params.CheckEvaluateJavaScript("https://x.test/other"), "");
    EXPECT_EQ(params.Currency(), "USD");
}

TEST(WebViewParams, ChannelIsTheOrderIdBeforeItsLastUnderscore) {
    // Only the last underscore splits: "credit_card_12" keeps the one inside "credit_card". An id
    // without an underscore, or with nothing before it, gives an empty channel.
    const std::pair<const char*, const char*> cases[] = {
        {"paypal_100003", "paypal"}, {"credit_card_12", "credit_card"}, {"_12", ""}, {"100003", ""}, {"", ""}};
    for (const auto& [orderId, channel] : cases) {
        WebViewParams params;
        params.order_id = orderId;
        EXPECT_EQ(params.ChannelName(), channel) << orderId;
    }
}

}  // namespace
