/*
 * Answers from a grid of cells whether a point is on land, and uses that to trim a velocity. Rows
 * count from the north while world y grows towards it, so the lookup and the bounds must flip the
 * row the same way.
 */
#include "world/LandMap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The side a component points to, or 0.
float Sign(float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }
}  // namespace

bool LandMap::IsLand(engine::Vec2 world) const {
    if (land.empty()) return false;
    auto height = static_cast<long>(land.size());
    // Adding a half before the floor centres cells on whole coordinates: x from 1.5 up to, but not
    // including, 2.5 is column 2.
    long column = std::lround(std::floor(world.x + 0.5f));
    long row = height - 1 - std::lround(std::floor(world.y + 0.5f));
    if (row < 0 || row >= height || column < 0) return false;
    const std::vector<bool>& cells = land[static_cast<std::size_t>(row)];
    return column < static_cast<long>(cells.size()) && cells[static_cast<std::size_t>(column)];
}

engine::Vec2 LandMap::KeepOnLand(engine::Vec2 at, engine::Vec2 velocity, float reach) const {
    engine::Vec2 kept = velocity;
    // Only the velocity's direction counts here: a moving axis is probed `reach` away, whatever
    // the speed.
    if (!IsLand(at + engine::Vec2{Sign(velocity.x) * reach, 0})) kept.x = 0;
    if (!IsLand(at + engine::Vec2{0, Sign(velocity.y) * reach})) kept.y = 0;
    // Both axes open but the corner between them sea: the diagonal stops.
    if (kept.x != 0 && kept.y != 0 && !IsLand(at + engine::Vec2{Sign(kept.x), Sign(kept.y)} * reach)) kept = {};
    return kept;
}

engine::Rect LandMap::LandBounds() const {
    float low = std::numeric_limits<float>::max();
    // The bounds start inside out, so the first land cell sets all four; without land, left stays
    // above right and a default rectangle is returned.
    float left = low, right = -low, high = -low;
    auto height = static_cast<float>(land.size());
    for (std::size_t row = 0; row < land.size(); ++row) {
        for (std::size_t column = 0; column < land[row].size(); ++column) {
            if (!land[row][column]) continue;
            float x = static_cast<float>(column), y = height - 1 - static_cast<float>(row);
            left = std::min(left, x - 0.5f);
            right = std::max(right, x + 0.5f);
            low = std::min(low, y - 0.5f);
            high = std::max(high, y + 0.5f);
        }
    }
    if (left > right) return {};
    return {left, low, right - left, high - low};
}

engine::Vec2 LandMap::Keep(engine::Vec2 at, engine::Vec2 velocity, float reach) {
    return instance ? instance->KeepOnLand(at, velocity, reach) : velocity;
}
