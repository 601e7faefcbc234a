/*
 * Parses numbers with std::from_chars, which ignores the locale, after removing what it does not
 * accept: outer white space, a leading plus sign and group commas.
 */
#include "net/wire/CultureConverter.hpp"

#include <charconv>
#include <stdexcept>
#include <string>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Group separators may stand anywhere in the integer part; they carry no value.
std::string WithoutGroupSeparators(std::string_view text) {
    std::string out;
    bool inFraction = false;
    for (char c : text) {
        if (c == '.' || c == 'e' || c == 'E') inFraction = true;
        if (c == ',' && !inFraction) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace

double CultureConverter::ToDouble(std::string_view value) {
    while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    std::string text = WithoutGroupSeparators(value);
    double result = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    // from_chars stops quietly at the first character it cannot use, so "12abc" is caught only by
    // comparing end.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("Input string was not in a correct format.");
    }
    return result;
}
