#pragma once
// The five global upgrades paid in essences, and the window that sells them,
// which opens only while a great hall stands. Each upgrade's `bonus` is read
// where its effect applies: the player's gun (attack speed, damage), the
// enemies (hit points when they start, the slowing of the player's hits) and
// the dawn heal of the buildings, which the building-heal upgrade hands to
// the day clock.
#include <cstdint>

#include "economy/UpgradeStuff.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class Upgrades : public engine::Component {
public:
    static inline engine::Ref<Upgrades> instance;

    static constexpr float kNoGreatHallSeconds = 2;
    static constexpr float kNotEnoughSeconds = 1;

    engine::Ref<engine::GameObject> upgradeWindow;
    UpgradeStuff atkSpeed;
    UpgradeStuff playerDmg;
    UpgradeStuff zombieHp;
    UpgradeStuff buildingHeal;
    UpgradeStuff slow;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OpenUpgradeWindow();
    static bool HasGreatHall();

    void SetAll();
    void SetAttackSpeed();
    void SetPlayerDmg();
    void SetZombieHp();
    void SetBuildingHeal();
    void SetSlow();

    void BuyAtkSpeed();
    void BuyPlayerDamage();
    void BuyZombieHp();
    void BuyBuildingHeal();
    void BuySlow();

    // The bonuses of the scene's upgrades, as a reader without an upgrade
    // window sees them: no increase, and a damage multiplier of 1.
    static std::int32_t AttackSpeedBonus();
    static std::int32_t PlayerDamageBonus();
    static std::int32_t ZombieHpBonus();
    static std::int32_t SlowBonus();

private:
    void Buy(UpgradeStuff& upgrade, void (Upgrades::*recompute)());
};
