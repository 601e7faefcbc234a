/*
 * Turns UTF-8 bytes into code points and code points back into bytes. Decode reads a lead byte,
 * folds in the continuation bytes it promises and then checks the result. Whatever fails yields
 * one U+FFFD and moves on by a single byte, so a good character right after a bad byte is still
 * found. Encode picks one to four bytes by the size of the code point.
 */
#include "engine/ui/Utf8.hpp"

namespace engine::ui::utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the sequence a lead byte starts and its payload bits.
bool Lead(unsigned char b, int& length, char32_t& bits) {
    if (b < 0x80) { length = 1; bits = b; return true; }
    if ((b & 0xE0) == 0xC0) { length = 2; bits = b & 0x1F; return true; }
    if ((b & 0xF0) == 0xE0) { length = 3; bits = b & 0x0F; return true; }
    if ((b & 0xF8) == 0xF0) { length = 4; bits = b & 0x07; return true; }
    return false;
}

bool Valid(char32_t cp, int length) {
    // The smallest code point that needs each length, indexed by length; index 0 is filler. This
    // refuses overlong forms: C0 80 gives 0 with length 2, which is below 0x80.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kMin[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        int length = 0;
        char32_t cp = 0;
        if (!Lead(static_cast<unsigned char>(text[i]), length, cp) || i + length > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int k = 1;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        // A byte of another kind ends the loop early, leaving k short of length.
        for (; k < length && IsContinuation(static_cast<unsigned char>(text[i + k])); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        bool ok = k == length && Valid(cp, length);
        out.push_back(ok ? cp : kReplacement);
        i += ok ? length : 1;
    }
    return out;
}

std::string Encode(char32_t cp) {
    std::string out;
    // Surrogates and values past 0x10FFFF have no UTF-8 form, so they come out as EF BF BD.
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

}  // namespace engine::ui::utf8
