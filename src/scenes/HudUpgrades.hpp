#pragma once
// The upgrade window of the game scene: one row per global upgrade (name,
// level, current and next effect, price in essences, a buy button) and a
// close control, at the right of the view. It starts hidden; the upgrades
// open it.
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine::ui {
class Button;
}
class HudHandles;
class Upgrades;

class HudUpgrades {
public:
    // The window's buttons, top to bottom: the five buy buttons, then the
    // close; the handles learn which buys which.
    static std::vector<engine::Ref<engine::ui::Button>> Build(Upgrades& upgrades, HudHandles& handles);
};
