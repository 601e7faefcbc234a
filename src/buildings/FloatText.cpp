/*
 * Writes the number into a local buffer and copies only the characters actually produced.
 */
#include "buildings/FloatText.hpp"

#include <array>
#include <charconv>

std::string FloatText::Format(float value) {
    std::array<char, 48> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
