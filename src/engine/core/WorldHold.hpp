#pragma once
// Holds the world (Time::HoldWorld) while its object is shown: a panel with
// one stops the game behind it for as long as it is open, and lets it go
// however it closes (switched off, removed, its scene unloaded).
#include "engine/core/Component.hpp"

namespace engine {

class WorldHold : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool holding_ = false;
};

}  // namespace engine
