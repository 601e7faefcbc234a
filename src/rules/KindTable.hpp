#pragma once
// What every table of kinds checks at compile time: the count of a kind
// enumeration, taken from a function that lists each enumerator as a case
// (so -Wswitch names one left out), and that the rows follow the kinds'
// values one to one.
#include <array>
#include <cstddef>

namespace rules {

template <class Enum>
constexpr int CountKinds(bool (*listed)(Enum)) {
    int count = 0;
    while (listed(static_cast<Enum>(count))) ++count;
    return count;
}

// A missing row leaves a value-initialised one at the end, whose type is the
// first kind's; a row too many does not compile.
template <class Row, std::size_t N>
constexpr bool RowsFollowTheKinds(const std::array<Row, N>& rows) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].type) != i) return false;
    return true;
}

}  // namespace rules
