#pragma once
// UTF-8 for the whole program: code points for the input field's caret, and
// clean text from bytes of unknown origin (decoded answers, decrypted texts).
// A malformed sequence (RFC 3629: no overlong forms, no surrogates, nothing
// above U+10FFFF) becomes one U+FFFD together with the continuation bytes it
// dragged along, so later JSON handling never meets invalid text.
#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);

// The text with every malformed sequence replaced; valid text is unchanged.
std::string Sanitize(std::string_view text);
// The text with every byte of a malformed sequence written as \xHH, so that
// a log shows what arrived and stays valid text; valid text is unchanged.
std::string Escape(std::string_view text);

}  // namespace engine::utf8
