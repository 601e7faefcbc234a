#pragma once
// The sandbox's test cards. Three numbers have a fixed outcome; any other
// number that passes the Luhn check goes through the in-app checkout page
// (with the helper scripts of the card flow).
#include <string_view>

namespace sandbox {

enum class CardOutcome {
    Pays,      // paid at once: step "complete"
    Refused,   // the card is declined: step "wait_form", order refused
    Browser,   // the bank's page opens in the system browser: step "browser"
    Checkout,  // the in-app checkout page: step "webview" with helper scripts
    Invalid,   // not a card number at all: a refusal, no order
};

class TestCards {
public:
    static constexpr std::string_view kPays = "4242424242424242";
    static constexpr std::string_view kRefused = "4000000000000002";
    static constexpr std::string_view kBrowser = "4000000000003220";

    static CardOutcome OutcomeOf(std::string_view cardNumber);
    // Digits only, 12 to 19 of them, Luhn (mod 10) valid.
    static bool IsWellFormed(std::string_view cardNumber);
};

}  // namespace sandbox
