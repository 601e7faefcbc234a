/*
 * Runs one table of numbers and expected texts through the suffix formatter. The table covers
 * zero, the steps between units, the limits of the 32-bit and 64-bit ranges, and negative numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "economy/CurrencyManager.hpp"

namespace {

struct SuffixCase {
    std::int64_t input;
    const char* shown;
};

class GetSuffix : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(GetSuffix, ShowsThreeSignificantDigitsCutOff) {
    EXPECT_EQ(CurrencyManager::GetSuffix(GetParam().input), GetParam().shown);
}

// Digits are cut, never rounded: 99999 gives 99.9K, where rounding would give 100K. Negative
// values stay plain digits, which includes the 64-bit minimum, whose positive counterpart does not
// fit the type.
INSTANTIATE_TEST_SUITE_P(
    Examples, GetSuffix,
    ::testing::Values(SuffixCase{0, "0"}, SuffixCase{999, "999"}, SuffixCase{1000, "1.00K"},
                      SuffixCase{1005, "1.00K"}, SuffixCase{1234, "1.23K"}, SuffixCase{1999, "1.99K"},
                      SuffixCase{10000, "10.0K"}, SuffixCase{12345, "12.3K"}, SuffixCase{99999, "99.9K"},
                      SuffixCase{100000, "100K"}, SuffixCase{123456, "123K"}, SuffixCase{999999, "999K"},
                      SuffixCase{1000000, "1.00M"}, SuffixCase{1234567, "1.23M"}, SuffixCase{1500000, "1.50M"},
                      SuffixCase{2147483647, "2.14B"}, SuffixCase{1234567890123, "1.23T"},
                      SuffixCase{1234567890123456, "1.23Qa"},
                      SuffixCase{std::numeric_limits<std::int64_t>::max(), "9.22Qi"}, SuffixCase{-1, "-1"},
                      SuffixCase{-5000, "-5000"}, SuffixCase{-2147483648LL, "-2147483648"},
                      SuffixCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}));

}  // namespace
