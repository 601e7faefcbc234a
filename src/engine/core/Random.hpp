#pragma once
// The engine's seedable random source. Integer ranges exclude the maximum,
// float ranges include it.
#include <cstdint>

#include "engine/math/Math.hpp"

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // min <= result < max; returns min when max <= min.
    static int Range(int min, int max);
    // min <= result <= max.
    static float Range(float min, float max);
    // 0 <= result <= 1.
    static float value();
};

}  // namespace engine
