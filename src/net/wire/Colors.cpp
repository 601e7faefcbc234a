/*
 * Picks a random entry of the colors table through the shared RandomCenter.
 */
#include "net/wire/Colors.hpp"

#include "net/wire/RandomCenter.hpp"

engine::Color Colors::GetRandColor() {
    return colors[static_cast<std::size_t>(RandomCenter::Instance().GetIntRange(0, static_cast<int>(colors.size())))];
}
