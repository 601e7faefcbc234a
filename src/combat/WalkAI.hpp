#pragma once
// A friendly soldier's behaviour: it stands at its spawn place, runs to the
// nearest enemy that comes within 10 units, strikes it with a sword swing
// at most once per 1.2 s while touching it, and walks home when no enemy is
// near.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
}

class WalkAI : public engine::Component {
public:
    static constexpr float kSearchInterval = 2;
    static constexpr float kChaseRange = 10;
    static constexpr float kArrivedDistance = 0.025f;
    static constexpr float kStrikeInterval = 1.2f;

    float timer = 0;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> home;
    float speed = 1.5f;
    float currentSpeed = 1.5f;
    float dmgTimer = 0;
    float damage = 0;
    float rotationOffset = 0;
    engine::Ref<engine::GameObject> bodyTransform;
    // Plays "Swing" on the sword with every blow, when the template has one.
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void Update() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;

    void SearchTarget();

private:
    void Face(engine::Vec2 point);
    void Strike(const engine::Contact& contact);
    engine::Routine SwordSwing();
};
