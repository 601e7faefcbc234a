/*
 * Compares two keys in up to three passes, each run only when the one before finds a tie. The
 * first pass uses a weight table built at compile time, in which both cases of a letter weigh the
 * same; the second looks at case alone.
 */
#include "net/wire/KeyCollation.hpp"

#include <array>

namespace {

// The usual collation order of the ASCII punctuation and symbols.
constexpr std::string_view kSymbolOrder = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

// Later loops overwrite the defaults of the first. The bands must not overlap: controls 0 to 31,
// symbols from 100, digits from 200, letters from 300, the rest from 1000.
constexpr std::array<int, 256> BuildWeights() {
    std::array<int, 256> w{};
    for (int c = 0; c < 256; ++c) w[c] = 1000 + c;  // controls first, bytes beyond ASCII last
    for (int c = 0; c < 32; ++c) w[c] = c;
    for (std::size_t i = 0; i < kSymbolOrder.size(); ++i) w[static_cast<unsigned char>(kSymbolOrder[i])] = 100 + static_cast<int>(i);
    for (int d = 0; d < 10; ++d) w['0' + d] = 200 + d;
    for (int l = 0; l < 26; ++l) w['a' + l] = w['A' + l] = 300 + l;
    return w;
}

constexpr std::array<int, 256> kPrimary = BuildWeights();

int Sign(int v) { return (v > 0) - (v < 0); }

int ComparePrimary(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps bytes above 127 from becoming negative indices where char is signed.
        int d = kPrimary[static_cast<unsigned char>(a[i])] - kPrimary[static_cast<unsigned char>(b[i])];
        if (d != 0) return Sign(d);
    }
    return Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Needs texts of equal length, since it indexes b by the size of a; a tie in ComparePrimary
// guarantees that.
int CompareCase(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsUpper(a[i]) != IsUpper(b[i])) return IsUpper(a[i]) ? 1 : -1;
    }
    return 0;
}

}  // namespace

int KeyCollation::Compare(std::string_view a, std::string_view b) {
    // "a_b" sorts before "aB" because "_" weighs 101 and "B" 301, though byte order says the
    // opposite.
    if (int p = ComparePrimary(a, b)) return p;
    if (int c = CompareCase(a, b)) return c;
    return Sign(a.compare(b));
}
