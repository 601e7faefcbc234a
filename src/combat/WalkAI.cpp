/*
 * Walks a soldier to an enemy or back to its parent object and lets it strike on contact. Update
 * searches on a timer and then takes a step, while the contact callbacks stop the soldier at an
 * enemy and deal the blows. The two halves meet in currentSpeed and in rotationOffset, which the
 * swing routine writes and Update applies to the body.
 */
#include "combat/WalkAI.hpp"

#include <algorithm>
#include <cmath>

#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/PlayerNPC.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"

namespace {
// The swing's three phases: wind-up to +10°, the blow to −30°, back to 0°.
constexpr float kWindUpSeconds = 0.3f;
// The ramp is longer than the phase: at 0.3 s the angle is 10 × 0.3 / 0.35, about 8.6°, and the
// blow then starts from 10°.
constexpr float kWindUpRamp = 0.35f;
constexpr float kBlowSeconds = 0.6f;
constexpr float kRecoverySeconds = 0.3f;
constexpr float kWindUpAngle = 10;
constexpr float kBlowAngle = -30;
}  // namespace

void WalkAI::Start() {
    currentSpeed = speed;
    // The damage is copied once, so it must be set on the PlayerNPC before this Start runs.
    if (auto* npc = GetComponent<PlayerNPC>()) damage = npc->damage;
    if (engine::Transform* place = transform().parent()) home = place->gameObject();
}

void WalkAI::Update() {
    float dt = engine::Time::deltaTime();
    timer += dt;
    dmgTimer += dt;
    // A chased enemy is kept until it is gone, even if another comes nearer. The timer runs on
    // during the chase, so after a long one the next search follows at once.
    if (timer > kSearchInterval && (!target || target == home)) {
        timer = 0;
        SearchTarget();
    }
    if (!target) return;
    engine::Vec2 here = transform().position();
    engine::Vec2 there = target->transform().position();
    // Without this stop the soldier would step past the point and turn round again each frame.
    if (engine::Vec2::Distance(here, there) < kArrivedDistance) return;
    if (bodyTransform) bodyTransform->transform().SetLocalRotation(rotationOffset);
    Face(there);
    transform().Translate(-transform().up() * (currentSpeed * dt));
}

void WalkAI::Face(engine::Vec2 point) {
    engine::Vec2 here = transform().position();
    // This aims the local down axis at the point, which is why Update walks along -up. For a point
    // straight to the right, 180 - 90 = 90 turns up to the left and down to the right.
    float angle = std::atan2(here.y - point.y, here.x - point.x) * engine::mathf::Rad2Deg - 90;
    transform().SetLocalRotation(angle);
}

void WalkAI::SearchTarget() {
    engine::Vec2 here = transform().position();
    const Enemy* nearest = nullptr;
    // Starting from the chase range leaves out enemies at 10 units or more.
    float best = kChaseRange;
    if (EnemySpawner* spawner = EnemySpawner::instance.get()) {
        for (const auto& enemy : spawner->enemies) {
            if (!enemy) continue;
            float d = engine::Vec2::Distance(here, enemy->transform().position());
            if (d < best) {
                nearest = enemy.get();
                best = d;
            }
        }
    }
    if (nearest && target != &nearest->gameObject()) {
        target = nearest->gameObject();
        Face(nearest->transform().position());
    } else if (!nearest) {
        target = home;
    }
    // A stop made by OnContactBegin is lifted here as well, so walking on does not hang on
    // OnContactEnd alone.
    currentSpeed = speed;
}

void WalkAI::OnContactBegin(const engine::Contact& contact) {
    if (contact.otherTag == "Enemy") currentSpeed = 0;
    Strike(contact);
}

void WalkAI::OnContactStay(const engine::Contact& contact) { Strike(contact); }

void WalkAI::OnContactEnd(const engine::Contact& contact) {
    if (contact.otherTag == "Enemy") currentSpeed = speed;
}

void WalkAI::Strike(const engine::Contact& contact) {
    // One timer serves all enemies touched, so a soldier among several still lands a single blow
    // per interval.
    if (contact.otherTag != "Enemy" || dmgTimer <= kStrikeInterval || !contact.other) return;
    Enemy* enemy = contact.other->GetComponent<Enemy>();
    if (!enemy) return;
    dmgTimer = 0;
    enemy->TakeDamage(2 * damage);
    StartCoroutine(SwordSwing());
    if (animator) animator->Play("Swing");
}

// The phases add up to 1.2 s, the same as kStrikeInterval. A longer swing would run into the next
// one, with both writing rotationOffset.
engine::Routine WalkAI::SwordSwing() {
    float e = 0;
    while (e < kWindUpSeconds) {
        e += engine::Time::deltaTime();
        rotationOffset = kWindUpAngle * std::min(e / kWindUpRamp, 1.0f);
        co_await engine::NextFrame{};
    }
    e = 0;
    while (e < kBlowSeconds) {
        e += engine::Time::deltaTime();
        // Halfway through, at 0.3 s, this gives 10 - 40 × 0.5 = -10°.
        rotationOffset = kWindUpAngle + (kBlowAngle - kWindUpAngle) * std::min(e / kBlowSeconds, 1.0f);
        co_await engine::NextFrame{};
    }
    e = 0;
    while (e < kRecoverySeconds) {
        e += engine::Time::deltaTime();
        rotationOffset = kBlowAngle - kBlowAngle * std::min(e / kRecoverySeconds, 1.0f);
        co_await engine::NextFrame{};
    }
    rotationOffset = 0;
}
