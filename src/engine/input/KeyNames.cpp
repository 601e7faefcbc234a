/*
 * Translates keys to display names and back through one table indexed by the enumeration value, so
 * both directions agree.
 */
#include "engine/input/KeyNames.hpp"

#include <array>

namespace engine {
namespace {

// In the order of the Key enumeration.
constexpr std::array<std::string_view, kKeyCount> kNames{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Esc", "Space", "Return", "Backspace",
    "Delete", "Tab", "Left", "Right", "Up", "Down", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl",
    "Left Alt", "Right Alt", "Home", "End", "Page Up", "Page Down", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12",
};
// A missing name would leave the last entry empty and fail here. Two names swapped in the middle
// would pass, so a new key needs its name at the same position.
static_assert(kNames.back() == "F12", "one name per key, in the enumeration's order");

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

// The match is exact, including case: "Esc" gives Key::Escape, "esc" gives nothing.
std::optional<Key> KeyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine
