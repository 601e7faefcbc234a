#pragma once
// The HUD's handles on the buttons that the bot and the tests press from
// outside, set as the HUD is built: they reach a button by what it does, not
// by the names of the panels it sits in, so that a renamed panel changes
// nothing for them and a renamed handle does not compile.
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneInstance.hpp"

namespace engine::ui {
class Button;
}
class UpgradeStuff;
class Upgrades;

class HudHandles : public engine::SceneInstance<HudHandles> {
public:
    struct UpgradeBuy {
        UpgradeStuff Upgrades::*upgrade;
        engine::Ref<engine::ui::Button> button;
    };
    // The upgrade window: a buy button per upgrade, and its close.
    std::vector<UpgradeBuy> upgradeBuys;
    engine::Ref<engine::ui::Button> upgradeClose;
    // The first-run panels' action buttons ("Got it", "Next", …).
    std::vector<engine::Ref<engine::ui::Button>> tutorialActions;

    engine::Ref<engine::ui::Button> BuyButtonOf(UpgradeStuff Upgrades::*upgrade) const {
        for (const UpgradeBuy& row : upgradeBuys)
            if (row.upgrade == upgrade) return row.button;
        return nullptr;
    }
};
