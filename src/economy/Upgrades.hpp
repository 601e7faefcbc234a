#pragma once
// The five global upgrades paid in essences, and the window that sells them,
// which opens only while a great hall stands. Each upgrade's `bonus` is read
// where its effect applies: the player's gun reads attack speed and damage;
// the enemy hit-point and slowing bonuses are handed to the spawner, which
// the enemies read, and the building heal to the day clock, which heals the
// buildings at dawn, whenever they are recomputed.
#include <cstdint>

#include "economy/UpgradeStuff.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneInstance.hpp"

class Upgrades : public engine::SceneInstance<Upgrades> {
public:
    static constexpr float kNoGreatHallSeconds = 2;
    static constexpr float kNotEnoughSeconds = 1;

    engine::Ref<engine::GameObject> upgradeWindow;
    UpgradeStuff atkSpeed;
    UpgradeStuff playerDmg;
    UpgradeStuff zombieHp;
    UpgradeStuff buildingHeal;
    UpgradeStuff slow;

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

    // The gun's bonuses, as a scene without upgrades has them: no increase,
    // and a damage multiplier of 1.
    static std::int32_t AttackSpeedBonus();
    static std::int32_t PlayerDamageBonus();

private:
    void Buy(UpgradeStuff& upgrade, void (Upgrades::*recompute)());
};
