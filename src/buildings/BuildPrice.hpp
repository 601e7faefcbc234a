#pragma once
// How a build price grows with every building of its kind that stands and
// shrinks when one is lost. The factor is applied in single precision and the
// result truncated toward zero after every step, so a rise and a fall do not
// always cancel out and repeated falls drift downward.
#include <cstdint>

class BuildPrice {
public:
    static constexpr float kGrowth = 1.12f;

    static std::int32_t Increased(std::int32_t price);
    static std::int32_t Decreased(std::int32_t price);
};
