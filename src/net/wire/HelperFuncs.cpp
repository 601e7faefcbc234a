/*
 * Converts text to and from compressed Base64, builds order ids, shortens money amounts, filters
 * input characters and renders time spans, all through static methods. The decoding methods answer
 * bad input with a log line and an empty result instead of an exception. Money texts go through
 * Fixed, which ignores the locale, and clock texts through Pad2. The one-argument AutoDoubleCash
 * keeps its working text in two shared static members, so two threads must not run it at the same
 * time. The random parts of ids come from the RandomCenter singleton.
 */
#include "net/wire/HelperFuncs.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <regex>

#include "engine/prefs/Prefs.hpp"
#include "net/wire/Base64.hpp"
#include "net/wire/CultureConverter.hpp"
#include "framework/DebugLog.hpp"
#include "net/wire/LocalTimeZone.hpp"
#include "net/wire/RandomCenter.hpp"
#include "engine/core/Utf8.hpp"
#include "net/wire/ZlibCodec.hpp"

namespace {

// No real address is longer (RFC 5321); the cap also keeps the regex engine,
// which recurses per character, away from long hostile input.
constexpr std::size_t kMaxEmailLength = 254;

bool IsLetter(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Fixed-point text with "." whatever the locale (to_chars ignores it).
std::string Fixed(double value, int decimals) {
    // The largest double has 309 digits before the point, so 400 characters also hold a sign, the
    // point and the two decimals at most that callers here ask for.
    char buffer[400];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

// Without a format, to_chars picks the shorter of the fixed and the exponent form that reads back
// as the same double, so 0.00000015 comes out as "1.5e-07". AutoDoubleCash with minerror has to
// allow for that exponent.
std::string Shortest(double value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// Pads the digits without their sign and then puts the sign back: 5 gives "05", -5 gives "-05" and
// 125 stays "125".
std::string Pad2(std::int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

// Gives one part more than there are marks, so the result is never empty: "12.50" gives "12" and
// "50", and a text without the mark comes back as its single part.
std::vector<std::string> Split(const std::string& text, char mark) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(mark, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

const std::array<char, 41> HelperFuncs::InvalidFilePathNameChars = {
    '"', '<', '>', '|', 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
    17,  18,  19,  20,  21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, ':', '*', '?', '\\', '/'};

const std::array<char16_t, 34> HelperFuncs::InvalidCustomChars = {
    u' ', u'\r', u'\n', u'\'', u'"', u'~', u'`', u'!', u'@', u'#', u'$', u'%', u'^', u'&', u'*', u'(', u')',
    u'+', u'=',  u'>',  u'<',  u'|', u'{', u'}', u'/', u'\\', u':', u';', u',', u'?', u',', u'.', u'\u3002', u'\uFF0C'};

std::string HelperFuncs::ZipCompress(std::string_view text) {
    if (text.empty()) return "";
    try {
        Bytes stream = ZlibCodec::Deflate(AsBytes(text));
        DebugLog::Log("ZipCompress compressedData.Length = " + std::to_string(stream.size()));
        return Base64::Encode(stream);
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("ZipCompress fail ") + e.what());
        return "";
    }
}

std::string HelperFuncs::ZipDecompress(std::string_view text) {
    if (text.empty()) return "";
    try {
        auto stream = Base64::Decode(text);
        // Thrown only to reach the handler below, so that bad Base64 and a broken zlib stream are
        // logged and answered the same way.
        if (!stream) throw std::runtime_error("The input is not a valid Base-64 string.");
        return engine::utf8::Sanitize(ToText(ZlibCodec::Inflate(*stream)));
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("ZipDecompress fail ") + e.what());
        return "";
    }
}

std::string HelperFuncs::StringToBase64String(std::string_view source) { return Base64::Encode(AsBytes(source)); }

std::string HelperFuncs::Base64StringToString(std::string_view str) {
    auto bytes = Base64::Decode(str);
    if (!bytes) {
        DebugLog::LogError("Base64StringToString fail The input is not a valid Base-64 string.");
        return "";
    }
    return engine::utf8::Sanitize(ToText(*bytes));
}

std::vector<int> HelperFuncs::Base64StringToInt32s(std::string_view str) {
    auto bytes = Base64::Decode(str);
    if (!bytes) {
        DebugLog::LogError("Base64StringToInt32s fail The input is not a valid Base-64 string.");
        return {};
    }
    // One int per decoded byte, each from 0 to 255, not four bytes to an int: "AQID" gives 1, 2,
    // 3.
    return std::vector<int>(bytes->begin(), bytes->end());
}

int HelperFuncs::GetUserId() { return engine::Prefs::GetInt("USERID", 0); }

std::string HelperFuncs::GetTimeStamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    // The offset is looked up for this very moment, so it follows daylight saving; at UTC+05:30
    // the result runs 19,800,000 ms ahead of UTC.
    long offset = LocalTimeZone::UtcOffsetSeconds(system_clock::to_time_t(now));
    auto localMs = duration_cast<milliseconds>(now.time_since_epoch()).count() + static_cast<long long>(offset) * 1000;
    return std::to_string(localMs);
}

std::string HelperFuncs::GenerateOrderId(int userId) { return GenerateOrderId(userId, std::chrono::system_clock::now()); }

std::string HelperFuncs::GenerateOrderId(int userId, std::chrono::system_clock::time_point now) {
    std::tm local = LocalTimeZone::LocalTime(std::chrono::system_clock::to_time_t(now));
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. Month and day are not
    // zero-padded, so the fifth of March ends in "-3-5".
    std::string date = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                       std::to_string(local.tm_mday);
    // The upper bound is excluded, so the serial runs from 100000 to 999998 and has six digits
    // every time.
    int serial = RandomCenter::Instance().GetIntRange(100000, 999999);
    return date + "-" + GetTimeStamp() + "-" + std::to_string(serial) + "-" + std::to_string(userId);
}

std::string HelperFuncs::CreateRandomIds(int count) {
    std::string ids;
    for (int i = 0; i < count; ++i) {
        // The table size is the excluded bound, which keeps the index between 0 and 35. Draws are
        // independent, so a character may repeat; a count of zero or less gives "".
        int at = RandomCenter::Instance().GetIntRange(0, static_cast<int>(DistinctIdTable.size()));
        ids.push_back(DistinctIdTable[static_cast<std::size_t>(at)]);
    }
    return ids;
}

// Rounds up to whole cents, but first drops everything past the fourth decimal so that tiny
// excesses don't add a cent: 1.125 becomes 11250, 112.5, 113 and then 1.13, while 2.00001 becomes
// 20000, 200 and stays 2.
double HelperFuncs::DoubleCashUp(double cash) { return std::ceil(std::floor(cash * 10000) / 100) / 100; }

std::string HelperFuncs::AutoDoubleCash(double cash) {
    _strCash_ = Fixed(DoubleCashUp(cash), 2);
    _strCashSplit_ = Split(_strCash_, '.');
    // Infinity and NaN print without a point and so give a single part; they are returned as
    // printed, and the indexing below can rely on two decimals.
    if (_strCashSplit_.size() != 2 || _strCashSplit_[1].size() != 2) return _strCash_;
    const std::string& whole = _strCashSplit_[0];
    const std::string& cents = _strCashSplit_[1];
    // Trailing zeros are dropped: "5.00" becomes "5", "2.50" becomes "2.5", and "5.25" stays
    // whole.
    if (cents == "00") return whole;
    if (cents[1] == '0') return whole + "." + cents[0];
    return _strCash_;
}

std::string HelperFuncs::AutoDoubleCashEx(double cash) {
    // The test looks at the unrounded amount, so 3 gives "3" but 2.96 rounds to "3.0" and keeps
    // its decimal.
    return cash != std::trunc(cash) ? Fixed(cash, 1) : Fixed(cash, 0);
}

std::string HelperFuncs::AutoDoubleCash(double cash, double minerror) {
    std::string text = Shortest(cash);
    std::size_t point = text.find('.');
    if (point == std::string::npos) return Fixed(cash, 0);
    std::string decimals = text.substr(point + 1);
    std::size_t exponent = decimals.find_first_of("eE");
    // Very small or large amounts print with an exponent; for "1.5e-07" only the "5" is kept.
    if (exponent != std::string::npos) decimals.resize(exponent);
    return CultureConverter::ToDouble(decimals) < minerror ? Fixed(cash, 0) : Fixed(cash, 1);
}

// The single-character checks from here on accept ASCII only, so accented letters and full-width
// digits fail. They look at one UTF-16 unit and know nothing of its position in the field.
bool HelperFuncs::IsNumberChar(char16_t c) { return IsDigit(c); }
bool HelperFuncs::IsLetterNumberChar(char16_t c) { return IsLetter(c) || IsDigit(c); }
bool HelperFuncs::IsAccountChar(char16_t c) { return IsLetter(c) || IsDigit(c); }
bool HelperFuncs::IsEnNameChar(char16_t c) { return IsLetter(c); }
bool HelperFuncs::IsCountryCodeChar(char16_t c) { return IsLetter(c); }
bool HelperFuncs::IsStateChar(char16_t c) { return IsLetter(c) || c == ' '; }
bool HelperFuncs::IsCityChar(char16_t c) { return IsLetter(c) || c == ' '; }
bool HelperFuncs::IsPhoneNumberChar(char16_t c) { return IsDigit(c) || c == '+'; }
bool HelperFuncs::IsCardNumberChar(char16_t c) { return IsDigit(c) || c == ' '; }
bool HelperFuncs::IsCardDateChar(char16_t c) { return IsDigit(c) || c == '/'; }
bool HelperFuncs::IsCreditDateChar(char16_t c) { return IsDigit(c) || c == '/'; }

bool HelperFuncs::IsEmailChar(char16_t c) {
    return IsLetter(c) || IsDigit(c) || c == '.' || c == '@' || c == '_' || c == '-';
}

bool HelperFuncs::IsLetterNameChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == ' ' || c == '_' || c == '.'; }

bool HelperFuncs::IsValidChar(char16_t c) {
    // The range test must come before the cast: U+013A cut down to a char would become ':' and be
    // rejected by mistake.
    bool pathChar = c < 0x80 && std::find(InvalidFilePathNameChars.begin(), InvalidFilePathNameChars.end(),
                                          static_cast<char>(c)) != InvalidFilePathNameChars.end();
    bool customChar = std::find(InvalidCustomChars.begin(), InvalidCustomChars.end(), c) != InvalidCustomChars.end();
    return !pathChar && !customChar;
}

// The text is what the field already holds: a second "." or "$" is refused, but the place of the
// first one is not checked, so "$" may follow digits.
bool HelperFuncs::IsCashChar(std::string_view text, char16_t c) {
    if (IsDigit(c)) return true;
    if (c == '.') return text.find('.') == std::string_view::npos;
    if (c == '$') return text.find('$') == std::string_view::npos;
    return false;
}

bool HelperFuncs::IsCashCharNoMark(std::string_view text, char16_t c) {
    if (IsDigit(c)) return true;
    return c == '.' && text.find('.') == std::string_view::npos;
}

// Covers the main block of CJK unified ideographs; the extension blocks, such as the one from
// U+3400, do not count.
bool HelperFuncs::IsChineseLetter(char32_t code) { return code >= 0x4E00 && code <= 0x9FFF; }

bool HelperFuncs::IsEmailString(std::string_view email) {
    if (email.size() > kMaxEmailLength) return false;
    // Building the regex is costly, so it is done once, on the first call that passes the length
    // check.
    static const std::regex pattern{std::string(mailReg)};
    std::string lower(email);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return std::regex_match(lower, pattern);
}

void HelperFuncs::ShowNotification(std::string_view str) { DebugLog::Yellow("ShowNotification = " + std::string(str)); }

// The tolerance is absolute and its limit included; it does not grow with the size of the numbers.
// NaN equals nothing here, not even itself.
bool HelperFuncs::IsFloatEquals(float a, float b) { return std::fabs(a - b) <= IsFloatEqualsDifference; }
bool HelperFuncs::IsFloatEquals_xx(float a, float b) { return std::fabs(a - b) <= 0.01f; }
bool HelperFuncs::IsFloatEquals_xxx(float a, float b) { return std::fabs(a - b) <= 0.001f; }
bool HelperFuncs::IsFloatZero(float a) { return std::fabs(a) <= IsFloatEqualsDifference; }

// Days are blocks of 86400 seconds counted from zero, with no time zone applied. The seconds 86399
// and 86400 fall on days 0 and 1, so GetDayInterval gives 1 and IsSameDay false.
std::int64_t HelperFuncs::GetDayBySeconds(std::int64_t s) { return s / day_sec; }

std::int64_t HelperFuncs::GetDayInterval(std::int64_t s1, std::int64_t s2) {
    std::int64_t d = GetDayBySeconds(s1) - GetDayBySeconds(s2);
    return d < 0 ? -d : d;
}

bool HelperFuncs::IsSameDay(std::int64_t s1, std::int64_t s2) { return GetDayInterval(s1, s2) == 0; }

// Minutes do not roll over into hours: 3725 seconds give "62:05".
std::string HelperFuncs::SecondsToTimeString(std::int64_t sec) { return Pad2(sec / 60) + ":" + Pad2(sec % 60); }

// Hours do not wrap at 24: 90061 seconds give "25:01:01".
std::string HelperFuncs::TimeSpanToIn24Hour(std::int64_t t) {
    return Pad2(t / hour_sec) + ":" + Pad2(t % hour_sec / 60) + ":" + Pad2(t % 60);
}

std::string HelperFuncs::TimeSpanToFullDate(std::int64_t t) {
    if (t < day_sec) return TimeSpanToIn24Hour(t);
    // The clock part is built from what is left after whole days, so 90061 seconds give
    // "1d:01:01:01".
    std::int64_t rest = t % day_sec;
    return std::to_string(t / day_sec) + "d:" + Pad2(rest / hour_sec) + ":" + Pad2(rest % hour_sec / 60) + ":" +
           Pad2(rest % 60);
}

std::string HelperFuncs::TimeSpanToDate(std::int64_t t) {
    if (t >= 2 * day_sec) return std::to_string(t / day_sec) + " Days";
    if (t > day_sec) {
        // Between one and two days only whole hours past the first day are shown: 90061 seconds
        // give "1Day1h", and 88000 give "1 Day" because 1600 seconds are less than an hour.
        std::int64_t hours = (t - day_sec) / hour_sec;
        return hours < 1 ? "1 Day" : "1Day" + std::to_string(hours) + "h";
    }
    return TimeSpanToIn24Hour(t);
}
