#pragma once
// The headless game: the game scene with no window, no renderer and no frame
// cap, stepped at a fixed 1/60 s and played by AutoplayBot. One line a day
// goes to standard output (day, buildings, balances, castle hit points, ms
// per frame, and the mills and mines standing), and at the end the days survived and the speed in game
// seconds per wall second. The same seed gives the same lines but for the
// timings and the memory figure. The game saves at every dawn as in the window.
#include <cstdint>

#include "app/AutoplayStrategy.hpp"

struct AutoplayOptions {
    int days = 1;
    std::uint32_t seed = 1;
    // Adds this much wood and crystal at every dawn (the soak run's help).
    int dawnGift = 0;
    AutoplayStrategy strategy = AutoplayStrategy::Steady();
};

class Autoplay {
public:
    // The process exit code: 0 when the days were played.
    static int Run(const AutoplayOptions& options);
};
