/*
 * Decides, one character at a time, what may be inserted into a text, by looking at the characters
 * around the insertion point. Validate picks the rule for the content type and returns the
 * character to insert, possibly with its case changed, or 0 to refuse it. Letters and digits are
 * tested as ASCII, so an accented letter is refused by the filtered types.
 */
#include "engine/ui/detail/ContentFilter.hpp"

namespace engine::ui {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsLetter(char32_t c) { return IsLower(c) || IsUpper(c); }
char32_t ToUpper(char32_t c) { return IsLower(c) ? c - U'a' + U'A' : c; }
char32_t ToLower(char32_t c) { return IsUpper(c) ? c - U'A' + U'a' : c; }
bool Has(const std::u32string& text, char32_t c) { return text.find(c) != std::u32string::npos; }

// pos is an insertion index from 0 to the text's length; at either end the missing neighbour reads
// as 0, which matches no tested character.
char32_t Before(const std::u32string& text, int pos) { return pos > 0 ? text[pos - 1] : 0; }
char32_t After(const std::u32string& text, int pos) {
    return pos < static_cast<int>(text.size()) ? text[pos] : 0;
}

}  // namespace

char32_t ContentFilter::Validate(ContentType type, const std::u32string& text, int pos, char32_t c) {
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password: return c;
        case ContentType::IntegerNumber: return Number(text, pos, c, false);
        case ContentType::DecimalNumber: return Number(text, pos, c, true);
        case ContentType::Pin: return IsDigit(c) ? c : 0;
        case ContentType::Alphanumeric: return IsLetter(c) || IsDigit(c) ? c : 0;
        case ContentType::Name: return Name(text, pos, c);
        case ContentType::EmailAddress: return Email(text, pos, c);
    }
    return 0;
}

char32_t ContentFilter::Number(const std::u32string& text, int pos, char32_t c, bool decimal) {
    // Nothing goes in front of a leading minus sign.
    if (After(text, pos) == U'-' && pos == 0) return 0;
    if (IsDigit(c)) return c;
    // Inserting at the front of "12" gives "-12"; a minus anywhere else is refused.
    if (c == U'-' && pos == 0) return c;
    if (decimal && c == U'.' && !Has(text, U'.')) return c;
    return 0;
}

char32_t ContentFilter::Name(const std::u32string& text, int pos, char32_t c) {
    char32_t before = Before(text, pos);
    char32_t after = After(text, pos);
    bool wordStart = pos == 0 || before == U' ';
    // A word's first letter is raised and later ones lowered, but one after an apostrophe keeps
    // its case: "o'Brien" becomes "O'Brien" and "mCCOY" becomes "Mccoy".
    if (IsLetter(c)) return wordStart ? ToUpper(c) : (before == U'\'' ? c : ToLower(c));
    // One apostrophe in the whole text, never at a word's start or before a space.
    if (c == U'\'') return !Has(text, U'\'') && !wordStart && after != U' ' ? c : 0;
    // Refuses a leading or doubled space and one touching an apostrophe.
    if (c == U' ') return pos > 0 && before != U' ' && before != U'\'' && after != U' ' && after != U'\'' ? c : 0;
    return 0;
}

char32_t ContentFilter::Email(const std::u32string& text, int pos, char32_t c) {
    static constexpr std::u32string_view kSpecial = U"!#$%&'*+-/=?^_`{|}~";
    if (IsLetter(c) || IsDigit(c)) return c;
    if (c == U'@') return Has(text, U'@') ? 0 : c;
    // Both neighbours are checked, since the insertion may be mid-text, so two dots never become
    // adjacent.
    if (c == U'.') return Before(text, pos) != U'.' && After(text, pos) != U'.' ? c : 0;
    return kSpecial.find(c) != std::u32string_view::npos ? c : 0;
}

}  // namespace engine::ui
