#pragma once
// Class-wide helpers of the server and payment layers: text compression and
// Base64, user and order ids, money texts, the character classes of the
// payment input fields, and small time and float helpers.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HelperFuncs {
public:
    static constexpr std::string_view DistinctIdTable = "0123456789abcdefghijklmnopqrstuvwxyz";
    static constexpr float IsFloatEqualsDifference = 0.01f;
    static constexpr float PI2 = 6.28318530717958647692f;
    static constexpr int hour_sec = 3600;
    static constexpr int day_sec = 86400;
    static const std::array<char, 41> InvalidFilePathNameChars;
    static const std::array<char16_t, 34> InvalidCustomChars;
    static constexpr std::string_view mailReg = R"(^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$)";
    static constexpr std::string_view emailString1 = "@";
    static inline std::string _strCash_;
    static inline std::vector<std::string> _strCashSplit_;

    // zlib stream (level 6) of the UTF-8 text, as Base64; "" for "" and on failure.
    static std::string ZipCompress(std::string_view text);
    // The inverse; "" for "" and on failure (logged).
    static std::string ZipDecompress(std::string_view text);
    static std::string StringToBase64String(std::string_view source);
    // "" (logged) when the text is not Base64.
    static std::string Base64StringToString(std::string_view str);
    static std::vector<int> Base64StringToInt32s(std::string_view str);

    static int GetUserId();
    // Milliseconds from 1970-01-01 00:00 local to now local: the device's
    // wall clock read as if it were UTC.
    static std::string GetTimeStamp();
    static std::string GenerateOrderId(int userId);
    static std::string GenerateOrderId(int userId, std::chrono::system_clock::time_point now);
    static std::string CreateRandomIds(int count);

    static std::string AutoDoubleCash(double cash);
    static double DoubleCashUp(double cash);
    static std::string AutoDoubleCashEx(double cash);
    static std::string AutoDoubleCash(double cash, double minerror);

    // The character classes of every payment input field; the account and
    // credit-date ones belong to fields this build's forms do not show.
    static bool IsNumberChar(char16_t c);
    static bool IsLetterNumberChar(char16_t c);
    static bool IsAccountChar(char16_t c);
    static bool IsEnNameChar(char16_t c);
    static bool IsCountryCodeChar(char16_t c);
    static bool IsStateChar(char16_t c);
    static bool IsCityChar(char16_t c);
    static bool IsPhoneNumberChar(char16_t c);
    static bool IsCardNumberChar(char16_t c);
    static bool IsCardDateChar(char16_t c);
    static bool IsCreditDateChar(char16_t c);
    static bool IsEmailChar(char16_t c);
    static bool IsLetterNameChar(char16_t c);
    static bool IsValidChar(char16_t c);
    static bool IsCashChar(std::string_view text, char16_t c);
    static bool IsCashCharNoMark(std::string_view text, char16_t c);
    static bool IsChineseLetter(char32_t code);
    static bool IsEmailString(std::string_view email);

    static void ShowNotification(std::string_view str);

    // The float comparisons are published with the helpers for the money and
    // timing code of the payment screens; nothing in this build compares
    // floats through them yet.
    static bool IsFloatEquals(float a, float b);
    static bool IsFloatEquals_xx(float a, float b);
    static bool IsFloatEquals_xxx(float a, float b);
    static bool IsFloatZero(float a);

    static std::int64_t GetDayBySeconds(std::int64_t s);
    static std::int64_t GetDayInterval(std::int64_t s1, std::int64_t s2);
    static bool IsSameDay(std::int64_t s1, std::int64_t s2);
    static std::string SecondsToTimeString(std::int64_t sec);
    static std::string TimeSpanToIn24Hour(std::int64_t t);
    static std::string TimeSpanToFullDate(std::int64_t t);
    static std::string TimeSpanToDate(std::int64_t t);
};
