#pragma once
// The player character's hit points: half a point back every second while
// hurt, a bar over the character that shows up at the first hit and keeps
// the value of the last hit (regeneration does not refresh it), and the end
// of the game when they run out.
#include <string>

#include "combat/Damageable.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
}

class PlayerHp : public engine::Component, public Damageable {
public:
    static constexpr float kRegenerationPerSecond = 0.5f;
    static constexpr float kBarHeight = 0.5f;  // above the character's position

    engine::Ref<engine::ui::Image> hpBar;  // its parent is the bar's container
    engine::Ref<engine::GameObject> hpBg;
    float hp = 0;
    float maxHp = 100;
    std::string deathPrefab;

    void Start() override;
    void Update() override;

    void TakeDamage(float dmg) override;
    void SetHpBarPosition();

private:
    void Die();
    bool dead_ = false;
};
