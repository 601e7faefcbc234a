#pragma once
// The keys' names as a player reads them ("W", "1", "Esc", "Up"), also
// the form a key is kept in: a stored name survives a new key being added to
// the list, where a stored number would shift.
#include <optional>
#include <string_view>

#include "engine/input/Input.hpp"

namespace engine {

std::string_view KeyName(Key key);
// The key of a name KeyName gives; none for any other text.
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace engine
