/*
 * Walks a byte string as UTF-8 and rebuilds it as code points, repaired text or escaped text.
 * Decode, Sanitize and Escape share one loop, Scan, and differ only in the two callbacks they give
 * it, so they agree on where a malformed stretch begins and ends. Encode goes the other way and
 * also supplies the replacement bytes for Sanitize.
 */
#include "engine/core/Utf8.hpp"

#include <cstdint>

namespace engine::utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The cast keeps bytes from 0x80 up positive where char is signed; the range tests and table
// lookups below rely on that.
std::uint8_t At(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at i, or 0 (the RFC 3629 table).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    std::uint8_t b0 = At(s, i);
    if (b0 < 0x80) return 1;
    std::size_t left = s.size() - i;
    // Tests k against the bytes left before reading, so a sequence cut off by the end of the text
    // yields 0.
    auto cont = [&](std::size_t k, std::uint8_t lo = 0x80, std::uint8_t hi = 0xBF) {
        return k < left && At(s, i + k) >= lo && At(s, i + k) <= hi;
    };
    // C0 and C1 could only start overlong forms. The narrowed second bytes below serve the same
    // table: E0 80 would be overlong, ED A0 a surrogate, F4 90 above U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
    if (b0 == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (b0 == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (b0 == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (b0 >= 0xF1 && b0 <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (b0 == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// Calls valid(begin, length) for each well-formed sequence and
// invalid(begin, end) for each malformed one, which swallows the
// continuation bytes after its lead.
template <class Valid, class Invalid>
void Scan(std::string_view text, Valid&& valid, Invalid&& invalid) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = SequenceLength(text, i);
        if (n == 0) {
            // Stepping past the lead first guarantees progress, even on a stray continuation byte.
            // In E2 82 41 the run is E2 82, and 41 is then read as "A".
            std::size_t begin = i++;
            while (i < text.size() && IsContinuation(At(text, i))) ++i;
            invalid(begin, i);
            continue;
        }
        valid(i, n);
        i += n;
    }
}

// Needs a length from SequenceLength, 1 to 4. E2 82 AC gives 2, then 0x82, then 0x20AC.
char32_t CodePoint(std::string_view s, std::size_t i, std::size_t n) {
    static constexpr std::uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = At(s, i) & kLeadMask[n];
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (At(s, i + k) & 0x3F);
    return cp;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    Scan(
        text, [&](std::size_t i, std::size_t n) { out.push_back(CodePoint(text, i, n)); },
        [&](std::size_t, std::size_t) { out.push_back(kReplacement); });
    return out;
}

std::string Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Scan(
        text, [&](std::size_t i, std::size_t n) { out.append(text.substr(i, n)); },
        [&](std::size_t, std::size_t) { out.append(Encode(kReplacement)); });
    return out;
}

std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    Scan(
        text, [&](std::size_t i, std::size_t n) { out.append(text.substr(i, n)); },
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) out += {'\\', 'x', kHex[At(text, i) >> 4], kHex[At(text, i) & 15]};
        });
    return out;
}

std::string Encode(char32_t cp) {
    std::string out;
    // Replacing surrogates and too large values first keeps the output well-formed for any input.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) out += Encode(cp);
    return out;
}

}  // namespace engine::utf8
