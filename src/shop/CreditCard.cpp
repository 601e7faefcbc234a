/*
 * Works on card numbers and text as plain strings, without state. The number helpers expect digits
 * only and don't check for it, so spaces have to be removed beforehand.
 */
#include "shop/CreditCard.hpp"

#include "net/wire/Base64.hpp"
#include "net/wire/Bytes.hpp"

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reads at most count leading digits, fewer when the text is shorter: "4111" with count 2 gives
// 41.
int Digits(std::string_view s, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count && i < s.size(); ++i) value = value * 10 + (s[i] - '0');
    return value;
}

}  // namespace

const std::array<std::string_view, 34> CreditCard::TestCardNums{
    "4111111111111111", "4012888888881881", "4222222222222",    "4242424242424242", "4000056655665556",
    "4917610000000000", "4484070000000000", "4001919257537193", "5555555555554444", "5105105105105100",
    "5200828282828210", "5454545454545454", "2223003122003222", "2720992720992729", "378282246310005",
    "371449635398431",  "378734493671000",  "6011111111111117", "6011000990139424", "6011981111111113",
    "6445644564456445", "3530111333300000", "3566002020360505", "3569990010095841", "6200000000000005",
    "6250941006528599", "6282000123842342", "5018000000000009", "5020000000000005", "5038000000000005",
    "6304000000000000", "6759649826438453", "30569309025904",   "38520000023237"};

// Runs from the right, doubling every second digit. Subtracting 9 from a doubled value of 10 or
// more equals adding its two digits. For "59": 9 stays, 5 becomes 10 and then 1, and the sum of 10
// passes.
bool CreditCard::IsLuhnValid(std::string_view cardNumber) {
    int sum = 0;
    bool doubled = false;
    for (auto it = cardNumber.rbegin(); it != cardNumber.rend(); ++it) {
        int digit = *it - '0';
        if (doubled) {
            digit *= 2;
            if (digit >= 10) digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

std::string CreditCard::GetBINName(std::string_view n) {
    if (n.empty()) return "";
    const int p1 = Digits(n, 1);
    // Two-digit prefixes are tried before the single digit, so "62" is Unionpay although a leading
    // 6 otherwise means Discover. A lone "5" has no name yet, since the switch has no case for it.
    if (n.size() >= 2) {
        const int p2 = Digits(n, 2);
        if (p2 == 50 || p2 == 58 || p2 == 63 || p2 == 67) return "Maestro";
        if ((p2 >= 51 && p2 <= 55) || p2 == 37) return "Master";
        if (p2 == 35) return "JCB";
        if (p2 == 62) return "Unionpay";
    }
    switch (p1) {
        case 4: return "Visa";
        case 6: return "Discover";
        case 7: return "Gasoline";
        default: return "";
    }
}

int CreditCard::GetBINNameIdx(std::string_view n) {
    if (n.size() < 2) return -1;
    if (n.starts_with("37")) return 2;
    if (n[0] == '5') return 1;
    if (n[0] == '4') return 0;
    return -1;
}

// Traced for "A": Base64 gives "QQ==", Q has index 16, and (37 * 16 + 11) % 64 = 27 is "b", so the
// result is "bb..".
std::string CreditCard::Encrypt(std::string_view s) {
    std::string text = Base64::Encode(AsBytes(s));
    for (char& c : text) {
        // The padding sign is not in kAlphabet, so it must be handled before the lookup, which
        // would find no index for it.
        if (c == '=') {
            c = '.';
            continue;
        }
        const auto index = static_cast<int>(kAlphabet.find(c));
        c = kAlphabet[static_cast<std::size_t>((kScrambleMultiplier * index + kScrambleAddend) % 64)];
    }
    return text;
}
