/*
 * Shows one-time hints on a single shared panel. Every frame Update first takes down a line whose
 * time is up, then checks the condition of each tip and hands it to Offer, which drops tips
 * already shown. Since the panel holds one line, a newly due tip replaces the current one and
 * restarts the timer.
 */
#include "world/TutorialTips.hpp"

#include <algorithm>
#include <string>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "combat/EnemySpawner.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "rules/BuildingKind.hpp"
#include "world/GameManager.hpp"
#include "world/KeyBindings.hpp"
#include "world/SpeedButtonLook.hpp"
#include "world/SpeedUpWatch.hpp"
#include "world/Tutorial.hpp"

namespace {
using Kind = GameManager::BuildingType;

std::string BuildKeys(Kind kind) { return KeyBindings::KeysText(KeyBindings::QuickAction(kind)); }
}  // namespace

std::string TutorialTips::Text(Tip tip) {
    switch (tip) {
        case Tip::Towers:
            return "Dusk: build towers (keys " + BuildKeys(Kind::BALLISTA_TOWER) + ", " + BuildKeys(Kind::CANNON_TOWER) +
                   ", " + BuildKeys(Kind::WIZARD_TOWER) + ") by your buildings before night falls.";
        case Tip::Essences:
            return "Each enemy slain leaves an essence (E): upgrades are paid in them.";
        case Tip::GreatHall:
            return "You can pay for a " + std::string(rules::KindOf(Kind::GREAT_HALL).menuName) + " (" +
                   BuildKeys(Kind::GREAT_HALL) + "): it sells the upgrades.";
    }
    // Reached only by a value outside the enum, since each named tip returns above.
    return {};
}

void TutorialTips::Start() {
    // Done before the key is checked, so the panel is also hidden in games where the tips are
    // disabled.
    if (panel) panel->SetActive(false);
    // Only the game the tutorial runs in; its castle writes the key later.
    SetEnabled(!engine::Prefs::HasKey(Tutorial::kTutorialKey));
}

void TutorialTips::Update() {
    const DayNightManager* clock = DayNightManager::instance.get();
    // current_ tells whose line the panel holds, so nightfall removes the towers' line but leaves
    // an essences line up until its time ends.
    const bool nightOverTowersTip = clock && clock->isNight && current_ == Tip::Towers;
    // Stands before the clock check, so a line still expires when there is no clock.
    if (panel && panel->activeSelf() && (engine::Time::realtimeSinceStartup() >= hideAt_ || nightOverTowersTip))
        panel->SetActive(false);
    if (!clock) return;
    // Fast time crosses dusk in a second: then the tip comes as it nears.
    float dusk = DayNightManager::kDuskStart - (SpeedButtonLook::FastTimeOn() ? SpeedUpWatch::kWarningLead : 0);
    Offer(Tip::Towers, clock->dayNum == 1 && !clock->isNight && clock->time > dusk);
    Offer(Tip::Essences, EnemySpawner::instance && EnemySpawner::instance->destroyedEnemies > 0);
    Offer(Tip::GreatHall, !clock->isNight && GreatHallAffordable());
}

void TutorialTips::Offer(Tip tip, bool due) {
    auto index = static_cast<std::size_t>(tip);
    if (!due || shown_[index]) return;
    // Set before the text and panel are looked at: a tip counts as shown even when either
    // reference is empty.
    shown_[index] = true;
    current_ = tip;
    if (text) text->text = Text(tip);
    if (panel) panel->SetActive(true);
    // A tip offered at 20 s stays until 29 s; if another comes at 25 s, the panel holds that one
    // until 34 s.
    hideAt_ = engine::Time::realtimeSinceStartup() + kShownSeconds;
}

// No hall stands yet and the balances pay the build menu's price of one.
bool TutorialTips::GreatHallAffordable() {
    const GameManager* game = GameManager::instance.get();
    const CurrencyManager* money = CurrencyManager::instance.get();
    if (!game || !money || !game->isCastlePlaced) return false;
    const BuildingButton* button = game->GetBuildingButton(Kind::GREAT_HALL);
    // A balance equal to the price is enough, but both must reach it: 50 wood against a price of
    // 50 passes, 49 does not.
    if (!button || money->woods < button->woodPrice || money->crystals < button->crystalPrice) return false;
    // Empty references in the list are skipped, and an empty list counts as no hall.
    return std::none_of(game->allPlacedBuildings.begin(), game->allPlacedBuildings.end(),
                        [](const engine::Ref<Building>& b) { return b && b->type == Kind::GREAT_HALL; });
}
