#pragma once
// The upgrade window of the game scene: one row per global upgrade (name,
// level, current and next effect, price in essences, a buy button) and a
// close control. It starts hidden; the upgrades open it.
class Upgrades;

class HudUpgrades {
public:
    static void Build(Upgrades& upgrades);
};
