/*
 * Checks the helper functions that format prices, order ids and time spans, and those that check
 * typed characters and addresses. Results that could vary with the machine are pinned: one scoped
 * object puts a comma locale in force, another sets the time zone. Most checks are tables of
 * inputs with their expected text, chosen around the points where the output changes form.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <string>

#include "net/NetTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "net/wire/CultureConverter.hpp"
#include "net/wire/HelperFuncs.hpp"

namespace {

using net_test::ScopedTimeZone;

// A locale whose decimal mark is a comma, built here so that the test needs
// no locale data on the machine; de_DE is switched on as well where it exists.
class ScopedCommaLocale {
public:
    // Both locales are saved before either is changed. The name from setlocale is copied into a
    // string because a later call may overwrite the buffer it points to.
    ScopedCommaLocale() : savedCpp_(std::locale()), savedC_(std::setlocale(LC_ALL, nullptr)) {
        // The new locale owns the facet and deletes it. It has no name, so making it global leaves
        // the C locale alone, which is why setlocale is called separately.
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        // Where de_DE is not installed this returns null and changes nothing, and the C++ locale
        // alone supplies the comma.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~ScopedCommaLocale() {
        // The order matters: making a named C++ locale global also sets the C locale, so the saved
        // C locale has to be restored last.
        std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    // A copy would restore the saved locales a second time, perhaps in the middle of another test.
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

private:
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The character with value 3 means groups of three digits, so a stream would write 1234.5
        // as 1.234,5.
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale savedCpp_;
    std::string savedC_;
};

struct CashCase {
    double cash;
    const char* text;
};

TEST(AutoDoubleCash, WritesPricesWithADotUnderACommaLocale) {
    ScopedCommaLocale comma;
    // A stream takes the global locale when it is built, so the probe must come after the scoped
    // locale.
    std::ostringstream probe;
    probe << 1.5;
    ASSERT_EQ(probe.str(), "1,5") << "the comma locale must be in force for this test to mean anything";

    // Prices round up to the cent and drop trailing zeros: 4.991 is 499.1 cents, becomes 500 and
    // is written 5. A tiny excess does not add a cent: 99.00001 is 0.001 cent above 9900 and stays
    // 99.
    const CashCase cases[] = {{5, "5"},        {4.9, "4.9"},   {4.99, "4.99"},     {4.991, "5"},  {0.1, "0.1"},
                              {10, "10"},      {0.001, "0.01"}, {1.13, "1.13"},     {19.999, "20"}, {1234.5, "1234.5"},
                              {0.29, "0.29"},  {99.00001, "99"}};
    for (const auto& c : cases) {
        EXPECT_EQ(HelperFuncs::AutoDoubleCash(c.cash), c.text) << c.cash;
    }
    EXPECT_DOUBLE_EQ(HelperFuncs::DoubleCashUp(4.991), 5.0);
    // This variant keeps one decimal and does not round up: 4.25 gives 4.2.
    EXPECT_EQ(HelperFuncs::AutoDoubleCashEx(4.25), "4.2");
    EXPECT_EQ(HelperFuncs::AutoDoubleCashEx(4), "4");
    EXPECT_EQ(HelperFuncs::AutoDoubleCash(4.05, 10), "4") << "decimals 05 read as 5, below 10";
    EXPECT_EQ(HelperFuncs::AutoDoubleCash(4.5, 1), "4.5");
    // The comma is still read as an English thousands mark although the locale in force uses it as
    // the decimal mark.
    EXPECT_DOUBLE_EQ(CultureConverter::ToDouble("1,234.5"), 1234.5);
}

TEST(CultureConverter, ReadsEnglishNumbersAndRejectsOthers) {
    EXPECT_DOUBLE_EQ(CultureConverter::ToDouble(" -0.25 "), -0.25);
    EXPECT_FLOAT_EQ(CultureConverter::ToSingle("3.5e2"), 350.0f);
    EXPECT_DOUBLE_EQ(CultureConverter::ToDouble(7), 7.0);
    for (const char* bad : {"", "abc", "1.5x", "--1"}) EXPECT_THROW(CultureConverter::ToDouble(bad), std::invalid_argument) << bad;
}

TEST(GenerateOrderId, JoinsLocalDateStampSerialAndUser) {
    // The id starts with the local date, so the zone is fixed to keep the day from depending on
    // the machine.
    ScopedTimeZone zone("UTC0");
    // 2024-03-05 10:00:00 UTC.
    auto when = std::chrono::system_clock::from_time_t(1709632800);
    std::string id = HelperFuncs::GenerateOrderId(31337, when);
    ASSERT_TRUE(id.starts_with("2024-3-5-")) << id;
    // The prefix is nine characters long because month and day have no leading zeros. What remains
    // is stamp, serial and user, split at the dashes.
    std::istringstream parts(id.substr(9));
    std::string stamp, serial, user;
    std::getline(parts, stamp, '-');
    std::getline(parts, serial, '-');
    std::getline(parts, user, '-');
    // Thirteen digits is the length of a millisecond count such as 1709632800000.
    EXPECT_GE(stamp.size(), 13u);
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
    ASSERT_EQ(serial.size(), 6u);
    EXPECT_GE(std::stoi(serial), 100000);
    EXPECT_LT(std::stoi(serial), 999999);
    EXPECT_EQ(user, "31337");
}

TEST(GetTimeStamp, IsTheLocalWallClockReadAsUtc) {
    using namespace std::chrono;
    auto utcMs = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); };
    // POSIX zone strings count west of Greenwich as positive, so -5:30 lies ahead of UTC. That is
    // 19800 seconds, the 19800000 ms added below.
    ScopedTimeZone zone("IST-5:30");
    // The two clock readings bracket the call, so the check holds however long the call takes.
    long long before = utcMs();
    long long stamp = std::stoll(HelperFuncs::GetTimeStamp());
    long long after = utcMs();
    EXPECT_GE(stamp, before + 19800000LL);
    EXPECT_LE(stamp, after + 19800000LL);
}

TEST(CreateRandomIds, DrawsFromTheIdTable) {
    EXPECT_EQ(HelperFuncs::CreateRandomIds(0), "");
    EXPECT_EQ(HelperFuncs::CreateRandomIds(-3), "");
    std::string ids = HelperFuncs::CreateRandomIds(64);
    EXPECT_EQ(ids.size(), 64u);
    EXPECT_EQ(ids.find_first_not_of(HelperFuncs::DistinctIdTable), std::string::npos);
}

TEST(CharacterChecks, AcceptTheirClassOnly) {
    EXPECT_TRUE(HelperFuncs::IsCardNumberChar(u' '));
    EXPECT_FALSE(HelperFuncs::IsCardNumberChar(u'-'));
    EXPECT_TRUE(HelperFuncs::IsPhoneNumberChar(u'+'));
    EXPECT_TRUE(HelperFuncs::IsCardDateChar(u'/'));
    EXPECT_FALSE(HelperFuncs::IsEnNameChar(u'1'));
    // An accented letter is refused too: the name check is narrower than "any letter".
    EXPECT_FALSE(HelperFuncs::IsEnNameChar(u'\u00E9'));
    EXPECT_TRUE(HelperFuncs::IsStateChar(u' '));
    EXPECT_TRUE(HelperFuncs::IsLetterNameChar(u'_'));
    EXPECT_TRUE(HelperFuncs::IsEmailChar(u'@'));
    EXPECT_FALSE(HelperFuncs::IsEmailChar(u'+'));
    EXPECT_TRUE(HelperFuncs::IsValidChar(u'a'));
    EXPECT_TRUE(HelperFuncs::IsValidChar(u'\u4E2D'));
    for (char16_t bad : {u'\u3002', u'\uFF0C', u'\t', u'/', u'.', u' ', u'$'}) EXPECT_FALSE(HelperFuncs::IsValidChar(bad));
    EXPECT_TRUE(HelperFuncs::IsChineseLetter(0x4E00));
    // The range of Chinese letters includes both ends, 0x4E00 and 0x9FFF.
    EXPECT_TRUE(HelperFuncs::IsChineseLetter(0x9FFF));
    EXPECT_FALSE(HelperFuncs::IsChineseLetter(0xA000));
}

TEST(CharacterChecks, CashMarksMayAppearOnce) {
    // The first argument is the text typed so far and the second the next character, so a dot is
    // refused once the text has one.
    EXPECT_FALSE(HelperFuncs::IsCashChar("1.5", u'.'));
    EXPECT_TRUE(HelperFuncs::IsCashChar("1.5", u'7'));
    EXPECT_FALSE(HelperFuncs::IsCashChar("$1", u'$'));
    EXPECT_TRUE(HelperFuncs::IsCashChar("1", u'$'));
    EXPECT_FALSE(HelperFuncs::IsCashCharNoMark("1", u'$'));
    EXPECT_FALSE(HelperFuncs::IsCashCharNoMark("1.", u'.'));
}

struct EmailCase {
    const char* email;
    bool valid;
};

TEST(IsEmailString, FollowsTheAddressPattern) {
    // The ending of the domain is bounded: .com and .co.uk pass, while .info, .c and .co.ukk fail.
    const EmailCase cases[] = {{"player@mail.com", true},     {"Player.One@Mail.COM", true}, {"a_b-c@x1.co.uk", true},
                               {"a@b.info", false},          {"a@b.c", false},              {"a@b", false},
                               {"@b.com", false},             {"a@@b.com", false},           {"a b@c.com", false},
                               {"", false},                   {"a@b.co.ukk", false}};
    for (const auto& c : cases) EXPECT_EQ(HelperFuncs::IsEmailString(c.email), c.valid) << c.email;
    EXPECT_FALSE(HelperFuncs::IsEmailString(std::string(100000, 'a') + "@b.com")) << "long input must not recurse";
}

// One span in seconds with its text from each of three formatters, which differ in how they treat
// whole days.
struct TimeTextCase {
    std::int64_t seconds;
    const char* in24;
    const char* fullDate;
    const char* date;
};

TEST(TimeTexts, FormatSpansAsTheScreensShowThem) {
    // The formatters change form at different points. At exactly 86400 seconds the full date
    // already shows a day, while the short date still shows 24:00:00 and changes one second later.
    // From then on it gives days and hours only, so 86401 reads 1 Day and 90000, one hour more
    // than a day, reads 1Day1h.
    const TimeTextCase cases[] = {
        {0, "00:00:00", "00:00:00", "00:00:00"},
        {3725, "01:02:05", "01:02:05", "01:02:05"},
        {86400, "24:00:00", "1d:00:00:00", "24:00:00"},
        {86401, "24:00:01", "1d:00:00:01", "1 Day"},
        {90000, "25:00:00", "1d:01:00:00", "1Day1h"},
        {172800, "48:00:00", "2d:00:00:00", "2 Days"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelperFuncs::TimeSpanToIn24Hour(c.seconds), c.in24) << c.seconds;
        EXPECT_EQ(HelperFuncs::TimeSpanToFullDate(c.seconds), c.fullDate) << c.seconds;
        EXPECT_EQ(HelperFuncs::TimeSpanToDate(c.seconds), c.date) << c.seconds;
    }
    EXPECT_EQ(HelperFuncs::SecondsToTimeString(65), "01:05");
    // Minutes do not carry into hours: 6005 is 100 * 60 + 5.
    EXPECT_EQ(HelperFuncs::SecondsToTimeString(6005), "100:05");
    // Day boundaries are counted, not full days elapsed: the last second of day 0 and the first of
    // day 3 lie only 172801 seconds apart, yet the result is 3.
    EXPECT_EQ(HelperFuncs::GetDayInterval(86399, 86400 * 3), 3);
    // These are the first and last seconds of day 1.
    EXPECT_TRUE(HelperFuncs::IsSameDay(86400, 172799));
}

TEST(ShowNotification, OnlyLogs) {
    engine::LogCapture log;
    HelperFuncs::ShowNotification("saved");
    EXPECT_TRUE(log.Contains("<color=yellow>ShowNotification = saved</color>"));
}

class UserIdTest : public net_test::NetFixture {};

TEST_F(UserIdTest, ComesFromThePreferenceStore) {
    engine::Prefs::SetInt("USERID", 23456);
    EXPECT_EQ(HelperFuncs::GetUserId(), 23456);
}

}  // namespace
