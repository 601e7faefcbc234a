#include "buildings/BuildPrice.hpp"

#include <cmath>
#include <limits>

namespace {

// Truncation toward zero that stays inside the 32-bit range: a price grown
// past it keeps the largest value instead of wrapping into a negative one.
std::int32_t Truncated(float value) {
    constexpr float kTwoTo31 = 2147483648.0f;
    if (std::isnan(value)) return 0;
    if (value >= kTwoTo31) return std::numeric_limits<std::int32_t>::max();
    if (value < -kTwoTo31) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t BuildPrice::Increased(std::int32_t price) { return Truncated(static_cast<float>(price) * kGrowth); }

std::int32_t BuildPrice::Decreased(std::int32_t price) { return Truncated(static_cast<float>(price) / kGrowth); }
