#pragma once
// One hostile unit of a night wave. It walks straight at the nearest placed
// building, re-aiming once a second, and strikes whatever it touches
// (buildings, soldiers, the player) once per half second in total. Each
// death is reported to the spawner and pays one essence.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
class Rigidbody2D;
namespace ui {
class Image;
}
}  // namespace engine

class Enemy : public engine::Component {
public:
    static constexpr float kRetargetSeconds = 1;
    static constexpr float kAttackCooldown = 0.5f;
    static constexpr float kRockLimit = 15;
    static constexpr float kRockSpeed = 20;
    static constexpr float kBurnTick = 0.1f;

    float hp = 0;
    float maxHp = 0;
    float hpMultiplier = 1;
    // A kind's factor on damage, part of the enemy's published template values:
    // the enemy rows give each kind its damage itself, so it stays 1.
    float dmgMultiplier = 1;
    // The bar's fill; its parent object is the bar's container.
    engine::Ref<engine::ui::Image> hpBar;
    float speed = 1;
    float maxSpeed = 1;
    engine::Ref<engine::GameObject> skinTransform;
    engine::Ref<engine::Animator> animator;
    // Plays "Flash" on every hit that does not kill, when the template has it.
    engine::Ref<engine::Animator> hitFlash;
    std::vector<std::string> deathPrefabs;
    float timer = 0;
    float collisionStayTimer = 0;
    float damage = 1;
    engine::Ref<engine::GameObject> canvasTransform;
    bool isAnimated = false;
    engine::Ref<engine::Rigidbody2D> rb;

    void Start() override;
    void Update() override;
    void OnContactBegin(const engine::Contact& contact) override { Strike(contact); }
    void OnContactStay(const engine::Contact& contact) override { Strike(contact); }

    void TakeDamage(float dmg);
    void Slow();
    // Burns the enemy to death in at most 100 ticks; run by the clock at dawn.
    engine::Routine Burn();
    void UpdateTarget();


private:
    engine::Routine Rock();
    void Strike(const engine::Contact& contact);
    bool Attack();
    void FaceTowards(engine::Vec2 target);
    void LevelCanvas();
    void Die();
    void ShowBar(bool shown);
    engine::Vec2 Heading();

    bool dead_ = false;
    // The walking direction, worked out again only when the facing turns
    // (at most once a second), not with a sine and cosine every frame.
    float headingRotation_ = std::numeric_limits<float>::quiet_NaN();
    engine::Vec2 heading_;
    // The enemy's rotation when its canvas was last levelled, if the canvas is its child.
    bool canvasOnRoot_ = false;
    float canvasLevelledAt_ = std::numeric_limits<float>::quiet_NaN();
};
