#pragma once
// A friendly soldier's hit points. Enemies strike it on contact; at zero the
// soldier leaves its barrack's squad and is removed.
#include "combat/Damageable.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class SpawnBuilding;

namespace engine::ui {
class Image;
}

class PlayerNPC : public engine::Component, public Damageable {
public:
    float hp = 1;
    float maxHp = 1;
    float damage = 0;
    // The bar's fill; its parent object is the bar's container.
    engine::Ref<engine::ui::Image> hpBar;
    engine::Ref<SpawnBuilding> spawnBuilding;

    void Start() override;
    void LateUpdate() override;
    void TakeDamage(float dmg) override;

private:
    engine::Ref<engine::GameObject> canvas_;
    bool dead_ = false;
};
