#include "economy/Upgrades.hpp"

#include <algorithm>
#include <string>

#include "buildings/Building.hpp"
#include "combat/EnemySpawner.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "world/KeyBindings.hpp"
#include "world/GameManager.hpp"
#include "world/MessageHandler.hpp"

namespace {

std::string Percent(const char* sign, std::int32_t value) { return sign + std::to_string(value) + "%"; }

// The four upgrades whose effect is a percentage growing by step per level.
void SetPercentUpgrade(UpgradeStuff& u, float price, std::int32_t step, const char* sign) {
    u.basePrice = price;
    u.bonus = step * u.level;
    u.ShowLevelAndPrice();
    u.ShowValues(Percent(sign, u.bonus), Percent(sign, u.bonus + step));
}

// Attack speed and player damage share one price rule: 6 more per level,
// flat at 100 from level 15 on.
float PlayerUpgradePrice(std::int32_t level) { return static_cast<float>(std::min(6 * level, 90) + 10); }

// The player-damage multiplier doubles at levels 5, 15 and 30, on top of
// the label's L + 1.
std::int32_t DamageFactor(std::int32_t level) {
    if (level >= 30) return 8;
    if (level >= 15) return 4;
    if (level >= 5) return 2;
    return 1;
}

}  // namespace

void Upgrades::Start() { SetAll(); }

void Upgrades::Update() {
    if (KeyBindings::Pressed(GameAction::Upgrades)) OpenUpgradeWindow();
}

bool Upgrades::HasGreatHall() {
    if (!GameManager::instance) return false;
    const auto& buildings = GameManager::instance->allPlacedBuildings;
    return std::any_of(buildings.begin(), buildings.end(), [](const engine::Ref<Building>& b) {
        return b && b->type == GameManager::BuildingType::GREAT_HALL;
    });
}

void Upgrades::OpenUpgradeWindow() {
    if (!HasGreatHall()) {
        MessageHandler::Show("You need to build a Great Hall first", kNoGreatHallSeconds, engine::Color::Red());
        return;
    }
    SetAll();
    if (upgradeWindow) upgradeWindow->SetActive(true);
}

void Upgrades::SetAll() {
    SetAttackSpeed();
    SetPlayerDmg();
    SetZombieHp();
    SetBuildingHeal();
    SetSlow();
}

void Upgrades::SetAttackSpeed() { SetPercentUpgrade(atkSpeed, PlayerUpgradePrice(atkSpeed.level), 5, "+"); }

// The labels show L + 1 and L + 2 before the factor is applied, so from
// level 5 on the multiplier in effect is larger than the one shown.
void Upgrades::SetPlayerDmg() {
    UpgradeStuff& u = playerDmg;
    u.basePrice = PlayerUpgradePrice(u.level);
    u.bonus = u.level + 1;
    u.ShowLevelAndPrice();
    u.ShowValues(std::to_string(u.level + 1) + "x", std::to_string(u.level + 2) + "x");
    u.bonus *= DamageFactor(u.level);
}

void Upgrades::SetZombieHp() {
    SetPercentUpgrade(zombieHp, static_cast<float>(50 * zombieHp.level + 50), 5, "-");
    if (EnemySpawner::instance) EnemySpawner::instance->enemyHitPointBonus = zombieHp.bonus;
}

// A repair is a gain: its figures carry a plus, not the minus of the row
// above it that weakens enemies.
void Upgrades::SetBuildingHeal() {
    SetPercentUpgrade(buildingHeal, static_cast<float>(30 * buildingHeal.level + 40), 4, "+");
    if (DayNightManager::instance) DayNightManager::instance->buildingHealBonus = buildingHeal.bonus;
}

void Upgrades::SetSlow() {
    SetPercentUpgrade(slow, static_cast<float>(50 * slow.level + 20), 3, "+");
    if (EnemySpawner::instance) EnemySpawner::instance->slowBonus = slow.bonus;
}

void Upgrades::BuyAtkSpeed() { Buy(atkSpeed, &Upgrades::SetAttackSpeed); }
void Upgrades::BuyPlayerDamage() { Buy(playerDmg, &Upgrades::SetPlayerDmg); }
void Upgrades::BuyZombieHp() { Buy(zombieHp, &Upgrades::SetZombieHp); }
void Upgrades::BuyBuildingHeal() { Buy(buildingHeal, &Upgrades::SetBuildingHeal); }
void Upgrades::BuySlow() { Buy(slow, &Upgrades::SetSlow); }

// The price test comes first, so a poor player hears about it even at the
// top level; a rich one at the top level hears nothing.
void Upgrades::Buy(UpgradeStuff& upgrade, void (Upgrades::*recompute)()) {
    CurrencyManager* money = CurrencyManager::instance.get();
    float essences = money ? static_cast<float>(money->essences) : 0;
    if (upgrade.basePrice > essences) {
        MessageHandler::Show("Not enough essences", kNotEnoughSeconds, engine::Color::Red());
        return;
    }
    if (upgrade.level >= upgrade.maxLevel) return;
    money->AddEssence(-static_cast<std::int32_t>(upgrade.basePrice));
    ++upgrade.level;
    (this->*recompute)();
}

std::int32_t Upgrades::AttackSpeedBonus() { return instance ? instance->atkSpeed.bonus : 0; }
std::int32_t Upgrades::PlayerDamageBonus() { return instance ? instance->playerDmg.bonus : 1; }
