#pragma once
// A price in the two building currencies.
#include <cstdint>

struct MixedPrice {
    std::int32_t woodPrice = 0;
    std::int32_t crystalPrice = 0;

    constexpr bool operator==(const MixedPrice&) const = default;
};
