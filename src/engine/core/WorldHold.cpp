/*
 * Takes one world hold when enabled and returns it when disabled; holding_ turns repeated calls
 * into no-ops.
 */
#include "engine/core/WorldHold.hpp"

#include "engine/core/Time.hpp"

namespace engine {

void WorldHold::OnEnable() {
    if (holding_) return;
    holding_ = true;
    Time::HoldWorld();
}

void WorldHold::OnDisable() {
    if (!holding_) return;
    holding_ = false;
    Time::ReleaseWorld();
}

}  // namespace engine
