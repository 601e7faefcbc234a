// The card-number helpers: brand by prefix, the Luhn check and the
// scrambled encoding.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shop/CreditCard.hpp"

namespace {

// Name and index are expected separately, because one does not follow from the other.
struct Brand {
    const char* number;
    const char* name;
    int index;
};

TEST(CreditCard, BrandByPrefixFollowsTheFirstMatchingRule) {
    // A lone "4" is named Visa yet has index -1, while the number starting with 59 has no name but
    // index 1. The empty number gives an empty name and -1.
    const Brand cases[] = {
        {"4111111111111111", "Visa", 0},  {"3714496353984312", "Master", 2}, {"5105105105105100", "Master", 1},
        {"5555555555554444", "Master", 1}, {"5018000000000009", "Maestro", 1}, {"5800000000000000", "Maestro", 1},
        {"6304000000000000", "Maestro", -1}, {"6759649826438453", "Maestro", -1}, {"3530111333300000", "JCB", -1},
        {"6200000000000005", "Unionpay", -1}, {"6011111111111117", "Discover", -1}, {"7000000000000000", "Gasoline", -1},
        {"5900000000000000", "", 1},       {"3000000000000000", "", -1},      {"4", "Visa", -1},
        {"", "", -1},
    };
    for (const Brand& c : cases) {
        EXPECT_EQ(CreditCard::GetBINName(c.number), c.name) << c.number;
        EXPECT_EQ(CreditCard::GetBINNameIdx(c.number), c.index) << c.number;
    }
}

TEST(CreditCard, LuhnCheckDoublesEverySecondDigitFromTheRight) {
    // In "18" the 8 counts as it is and the 1 doubles to 2, which makes 10, a multiple of ten. The
    // empty text sums to 0 and so passes too.
    for (const char* valid : {"4242424242424242", "4000000000000002", "378282246310005", "0", "", "18"}) {
        EXPECT_TRUE(CreditCard::IsLuhnValid(valid)) << valid;
    }
    // Swapping the digits shows the direction: in "81" the 1 stays and the 8 doubles to 16,
    // counted as 7, which gives 8.
    for (const char* invalid : {"4242424242424241", "4000000000000001", "1", "81", "12"}) {
        EXPECT_FALSE(CreditCard::IsLuhnValid(invalid)) << invalid;
    }
    for (std::string_view sample : CreditCard::TestCardNums) EXPECT_TRUE(CreditCard::IsLuhnValid(sample)) << sample;
}

TEST(CreditCard, ScrambledEncodingKeepsDifferentNumbersApartAndHidesTheDigits) {
    std::set<std::string> seen;
    for (std::string_view sample : CreditCard::TestCardNums) {
        std::string encoded = CreditCard::Encrypt(sample);
        EXPECT_EQ(encoded.find('='), std::string::npos);
        EXPECT_EQ(encoded.find(std::string(sample)), std::string::npos);
        seen.insert(encoded);
    }
    // Equal encodings would merge in the set, so the full count shows that each sample has its
    // own.
    EXPECT_EQ(seen.size(), CreditCard::TestCardNums.size());
    EXPECT_EQ(CreditCard::Encrypt("4"), "sL..") << "one byte: two symbols moved, padding written as dots";
}

}  // namespace
