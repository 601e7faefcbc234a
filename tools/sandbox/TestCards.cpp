/*
 * Decides a card's outcome from its number alone: malformed numbers are Invalid, three fixed ones
 * have their own outcome, the rest go to Checkout.
 */
#include "sandbox/TestCards.hpp"

namespace sandbox {

bool TestCards::IsWellFormed(std::string_view cardNumber) {
    if (cardNumber.size() < 12 || cardNumber.size() > 19) return false;
    int sum = 0;
    bool doubled = false;
    for (auto it = cardNumber.rbegin(); it != cardNumber.rend(); ++it) {
        if (*it < '0' || *it > '9') return false;
        int digit = *it - '0';
        // Every second digit from the right is doubled and its digits summed: 7 gives 14, then 14
        // - 9 = 5.
        if (doubled) digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

CardOutcome TestCards::OutcomeOf(std::string_view cardNumber) {
    if (!IsWellFormed(cardNumber)) return CardOutcome::Invalid;
    if (cardNumber == kPays) return CardOutcome::Pays;
    if (cardNumber == kRefused) return CardOutcome::Refused;
    if (cardNumber == kBrowser) return CardOutcome::Browser;
    return CardOutcome::Checkout;
}

}  // namespace sandbox
