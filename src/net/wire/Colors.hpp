#pragma once
// Colour constants of the payment screens and the log.
#include <array>

#include "engine/math/Math.hpp"

class Colors {
public:
    static constexpr std::array<engine::Color, 9> colors{{
        {0, 0, 0, 1},               // black
        {0, 0, 1, 1},               // blue
        {0, 1, 1, 1},               // cyan
        {0.5f, 0.5f, 0.5f, 1},      // grey
        {0, 1, 0, 1},               // green
        {1, 0, 1, 1},               // magenta
        {1, 0, 0, 1},               // red
        {1, 1, 1, 1},               // white
        {1, 0.921569f, 0.015686f, 1},  // yellow
    }};
    static constexpr engine::Color cash{0.19f, 0.67f, 0, 1};
    static constexpr engine::Color bonus{0.19f, 0.67f, 0, 1};
    static constexpr engine::Color gems{0, 0.72f, 1, 1};
    static constexpr engine::Color exp{0.66f, 0.3f, 1, 1};

    static engine::Color GetRandColor();
};
