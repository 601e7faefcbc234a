#pragma once
// The per-character rules of the input field's content types: the character
// to insert at `pos` of `text` (possibly changed in case), or 0 to refuse it.
#include <string>

#include "engine/ui/InputField.hpp"

namespace engine::ui {

class ContentFilter {
public:
    static char32_t Validate(ContentType type, const std::u32string& text, int pos, char32_t c);

private:
    static char32_t Number(const std::u32string& text, int pos, char32_t c, bool decimal);
    static char32_t Name(const std::u32string& text, int pos, char32_t c);
    static char32_t Email(const std::u32string& text, int pos, char32_t c);
};

}  // namespace engine::ui
