#pragma once
// Card-number helpers of the card form: the Luhn check its number field
// runs, the brand by number prefix, and a scrambled Base64 form of a text.
#include <array>
#include <string>
#include <string_view>

class CreditCard {
public:
    // Luhn (mod 10) over a string of digits; the empty string passes.
    static bool IsLuhnValid(std::string_view cardNumber);
    // The brand named by the first one or two digits; "" when none is.
    static std::string GetBINName(std::string_view cardNumber);
    // 0 Visa, 1 a "5" prefix, 2 a "37" prefix; -1 otherwise or when shorter than 2.
    static int GetBINNameIdx(std::string_view cardNumber);
    // Base64 of the bytes with every symbol but "=" moved through an affine
    // map of the alphabet (odd multiplier, so reversible) and "=" written ".".
    static std::string Encrypt(std::string_view s);

    // Sample numbers of the major card networks (Luhn-valid); no flow reads them.
    static const std::array<std::string_view, 34> TestCardNums;

    static constexpr int kScrambleMultiplier = 37;
    static constexpr int kScrambleAddend = 11;
};
