#pragma once
// UTF-8 to code points and back, for the input field's character positions.
// Malformed bytes decode as U+FFFD instead of being dropped silently.
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);

}  // namespace engine::ui::utf8
