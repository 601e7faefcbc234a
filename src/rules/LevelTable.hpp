#pragma once
// The per-level columns of the building tables. Levels run from 1 to 7; a
// stat asked for any other level reads the top entry, a price asked for any
// other level is free.
#include <array>
#include <cstdint>

#include "rules/MixedPrice.hpp"

class LevelTable {
public:
    static constexpr std::int32_t kTopLevel = 7;
    using Stats = std::array<std::int32_t, kTopLevel>;
    using Prices = std::array<MixedPrice, kTopLevel>;

    static constexpr std::int32_t Stat(const Stats& column, std::int32_t level) {
        return InRange(level) ? column[static_cast<std::size_t>(level - 1)] : column[kTopLevel - 1];
    }
    static constexpr MixedPrice Price(const Prices& column, std::int32_t level) {
        return InRange(level) ? column[static_cast<std::size_t>(level - 1)] : MixedPrice{};
    }

private:
    static constexpr bool InRange(std::int32_t level) { return level >= 1 && level <= kTopLevel; }
};
