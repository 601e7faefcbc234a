#pragma once
// The order in which both servers expect signed parameters: a culture-style
// collation of the keys rather than byte order. Spaces and punctuation come
// before digits, digits before letters, letters compare case-blind first
// ("_" before every letter; a key sorts before a longer key it begins); case,
// lower first, and then the bytes only break ties.
#include <string_view>

class KeyCollation {
public:
    static int Compare(std::string_view a, std::string_view b);
    static bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }
};
