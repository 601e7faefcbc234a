/*
 * Checks the whole-number steps by which a building's price rises and falls: worked values, zero,
 * and the top of the int range, where a rise must stop rather than wrap.
 */
#include <gtest/gtest.h>

#include <limits>

#include "buildings/BuildPrice.hpp"

namespace {

struct PriceRow {
    int start, oneRise, twoRises, twoRisesTwoFalls;
};

class BuildPriceRows : public ::testing::TestWithParam<PriceRow> {};

TEST_P(BuildPriceRows, RisesAndFallsTruncateAfterEveryStep) {
    const PriceRow row = GetParam();
    int risen = BuildPrice::Increased(row.start);
    int twice = BuildPrice::Increased(risen);
    EXPECT_EQ(risen, row.oneRise);
    EXPECT_EQ(twice, row.twoRises);
    EXPECT_EQ(BuildPrice::Decreased(BuildPrice::Decreased(twice)), row.twoRisesTwoFalls);
    EXPECT_EQ(BuildPrice::Decreased(risen), row.start) << "one rise and one fall cancel for these prices";
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, BuildPriceRows,
                         ::testing::Values(PriceRow{100, 112, 125, 99}, PriceRow{150, 168, 188, 149},
                                           PriceRow{200, 224, 250, 199}, PriceRow{1000, 1120, 1254, 999}));

TEST(BuildPrice, TheFallFrom125GoesThrough111) { EXPECT_EQ(BuildPrice::Decreased(125), 111); }

TEST(BuildPrice, ZeroStaysZero) {
    EXPECT_EQ(BuildPrice::Increased(0), 0);
    EXPECT_EQ(BuildPrice::Decreased(0), 0);
}

TEST(BuildPrice, AHugePriceStopsAtTheLargestValueInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(BuildPrice::Increased(kMax), kMax);
    // A rise of 12 percent would give 2,240,000,000, above the largest int of 2,147,483,647.
    EXPECT_EQ(BuildPrice::Increased(2000000000), kMax);
    EXPECT_GT(BuildPrice::Decreased(kMax), 0);
}

}  // namespace
