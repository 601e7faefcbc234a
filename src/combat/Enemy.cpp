/*
 * Carries one enemy from its first frame to its death. The spawner puts the day's base in hp
 * before Start runs; Start scales it, fixes maxHp and takes the first aim. From then on Update
 * walks along the current facing and re-aims by timer, while contacts reach Strike, which shares
 * one cool-down among all targets. Damage, dawn burning included, goes through TakeDamage, and Die
 * tells the spawner before the object is destroyed. Rotation is the link between aiming and
 * walking: FaceTowards sets it, and Heading and LevelCanvas watch it for changes.
 */
#include "combat/Enemy.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "buildings/Building.hpp"
#include "combat/Damageable.hpp"
#include "combat/EnemySpawner.hpp"
#include "economy/CurrencyManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "world/DamageNumbers.hpp"
#include "world/GameManager.hpp"

namespace {
// An angle folded into 0..360, as the facing and the rocking read it.
float Normalised(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

// The factor left after a reduction, not the percentage itself: a bonus of 20 gives 0.8.
float Percent(std::int32_t bonus) { return 1 - static_cast<float>(bonus) / 100.0f; }

// Null when there is no spawner; callers then count the bonus as 0.
const EnemySpawner* Spawner() { return EnemySpawner::instance.get(); }
}  // namespace

void Enemy::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    std::int32_t bonus = Spawner() ? Spawner()->enemyHitPointBonus : 0;
    // A base of 50 with a multiplier of 2 and a bonus of 10 gives 50 * 2 * 0.9 = 90. maxHp is
    // taken afterwards, so the bar starts full and Burn takes its share of the scaled value.
    hp = hp * hpMultiplier * Percent(bonus);
    maxHp = hp;
    damage *= dmgMultiplier;
    if (hpBar) hpBar->fillAmount = 1;
    ShowBar(false);
    // The unslowed speed, which Slow works from.
    maxSpeed = speed;
    if (!isAnimated) StartCoroutine(Rock());
    // Aims at once; otherwise the first second would be walked in whatever direction the object
    // was spawned with.
    UpdateTarget();
    if (auto* canvas = gameObject().GetComponentInChildren<engine::ui::Canvas>(true)) {
        canvasTransform = canvas->gameObject();
        canvasOnRoot_ = canvas->transform().parent() == &transform();
    }
    if (isAnimated && animator) animator->Play("Move");
}

void Enemy::Update() {
    float dt = engine::Time::deltaTime();
    // Clears what collisions added to the velocity, so that the walk comes from the Translate
    // below.
    if (rb) rb->velocity = {};
    transform().Translate(Heading() * (speed * dt));
    timer += dt;
    // May run far below zero; Strike tests for zero or less.
    collisionStayTimer -= dt;
    if (timer > kRetargetSeconds) {
        UpdateTarget();
        timer = 0;
    }
    LevelCanvas();
}

// The bar's canvas is kept level. One right under the enemy is turned back
// only after the enemy turned (at most once a second): nothing else turns
// it, and reaching it every frame would fetch it from memory for nothing.
void Enemy::LevelCanvas() {
    // The levelled rotation starts as NaN, whose bits match no ordinary angle, so the first call
    // gets through. A canvas deeper in the hierarchy skips this shortcut and is levelled every
    // frame, because a parent such as the rocking skin may turn it.
    const float rotation = transform().rotation();
    if (canvasOnRoot_ && std::bit_cast<std::uint32_t>(rotation) == std::bit_cast<std::uint32_t>(canvasLevelledAt_))
        return;
    if (!canvasTransform) return;
    canvasTransform->transform().SetRotation(0);
    canvasLevelledAt_ = rotation;
}

engine::Vec2 Enemy::Heading() {
    float rotation = transform().rotation();
    // NaN differs from everything, so the first call fills the cache.
    if (rotation != headingRotation_) {
        heading_ = transform().right();
        headingRotation_ = rotation;
    }
    return heading_;
}

// With no game manager or no building left the enemy keeps its facing and walks on. Of two
// buildings equally far away the earlier in the list wins, as the comparison is strict.
void Enemy::UpdateTarget() {
    GameManager* game = GameManager::instance.get();
    if (!game) return;
    engine::Vec2 here = transform().position();
    const Building* nearest = nullptr;
    float best = 0;
    for (const auto& building : game->allPlacedBuildings) {
        if (!building) continue;
        float d = engine::Vec2::Distance(here, building->transform().position());
        if (!nearest || d < best) {
            nearest = building.get();
            best = d;
        }
    }
    if (nearest) FaceTowards(nearest->transform().position());
}

void Enemy::FaceTowards(engine::Vec2 target) {
    engine::Vec2 here = transform().position();
    // The vector runs from target to enemy, and the added 180 turns it round: a target straight
    // above gives atan2(-1, 0) = -90, hence 90. The result lies in 0..360.
    float angle = std::atan2(here.y - target.y, here.x - target.x) * engine::mathf::Rad2Deg + 180;
    transform().SetLocalRotation(angle);
    if (!isAnimated || !skinTransform) return;
    engine::Transform& skin = skinTransform->transform();
    // Cancels the turn of the enemy itself, so an animated figure stays upright and shows its
    // direction by mirroring alone.
    skin.SetLocalRotation(-angle);
    float facing = Normalised(angle);
    engine::Vec2 scale = skin.localScale();
    // Mirrored when the target is to the left. Taking the absolute value first keeps repeated
    // calls from flipping the figure back and forth.
    scale.x = std::abs(scale.x) * (facing > 90 && facing < 270 ? -1.0f : 1.0f);
    skin.SetLocalScale(scale);
}

// Swings the skin between 0 and about 15 degrees. A step below 0 folds to something like 359.8,
// which passes both tests; the second one wins and sends it up again, so their order matters.
engine::Routine Enemy::Rock() {
    float direction = 1;
    while (true) {
        if (skinTransform) {
            engine::Transform& body = skinTransform->transform();
            float a = Normalised(body.localRotation());
            if (a > kRockLimit) direction = -1;
            if (a > 360 - kRockLimit) direction = 1;
            body.SetLocalRotation(a + kRockSpeed * engine::Time::deltaTime() * direction);
        }
        co_await engine::NextFrame{};
    }
}

// One hit per cool-down in total, to whichever contact is reported first.
void Enemy::Strike(const engine::Contact& contact) {
    engine::GameObject* other = contact.other.get();
    if (!other) return;
    // The attack animation is played on each reported contact with a building, but damage waits
    // for the cool-down. The cool-down starts even if no Building component is found.
    if (contact.otherTag == "Building") {
        if (isAnimated && animator) animator->Play("Attack");
        if (collisionStayTimer <= 0) {
            collisionStayTimer = kAttackCooldown;
            Building* building = other->GetComponent<Building>();
            // The touched collider may sit on a child object, so the direct parent is tried as
            // well.
            if (!building && other->transform().parent())
                building = other->transform().parent()->gameObject().GetComponent<Building>();
            if (building) building->TakeDamage(damage);
        }
    }
    if (collisionStayTimer > 0) return;
    if (contact.otherTag == "Soldier" || contact.otherTag == "Player") {
        if (animator) animator->Play("Attack");
        collisionStayTimer = kAttackCooldown;
        if (auto* unit = other->GetComponent<Damageable>()) unit->TakeDamage(damage);
    }
}

void Enemy::TakeDamage(float dmg) {
    // A second hit in the frame of death (the object goes at the end of the
    // frame) must not report, reward or leave a corpse twice.
    if (dead_) return;
    // Must come before the subtraction: the amount is capped at the hit points left, so a hit of
    // 10 on an enemy with 3 counts as 3.
    DamageNumbers::Dealt(this, transform().position(), std::min(dmg, hp));
    ShowBar(true);
    hp -= dmg;
    if (hpBar) hpBar->fillAmount = hp / maxHp;
    if (hp <= 0) return Die();
    if (hitFlash) hitFlash->Play("Flash");
}

void Enemy::Die() {
    // Set first, so that a hit arriving during the steps below is ignored by TakeDamage.
    dead_ = true;
    if (EnemySpawner* spawner = EnemySpawner::instance.get()) spawner->EnemyDestroyed(*this);
    if (!deathPrefabs.empty()) {
        const std::string& effect =
            deathPrefabs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(deathPrefabs.size())))];
        engine::Prefab::Instantiate(effect, transform().position());
    }
    if (CurrencyManager* money = CurrencyManager::instance.get()) money->AddEssence(1);
    engine::Destroy(gameObject());
}

// Works from maxSpeed, so repeated hits do not add up: with a bonus of 30 the speed is 0.7 of the
// full one after one hit or ten.
void Enemy::Slow() {
    std::int32_t bonus = Spawner() ? Spawner()->slowBonus : 0;
    speed = maxSpeed * Percent(bonus);
}

engine::Routine Enemy::Burn() {
    // The routine belongs to the clock and can outlast the enemy, which may be killed between two
    // ticks; the reference is therefore tested before each use. From full health the burning takes
    // about ten seconds.
    engine::Ref<Enemy> self(this);
    while (self && self->hp > 0) {
        self->TakeDamage(self->maxHp / 100);
        co_await engine::Seconds{kBurnTick};
    }
}

void Enemy::ShowBar(bool shown) {
    if (!hpBar) return;
    if (engine::Transform* bar = hpBar->transform().parent()) bar->gameObject().SetActive(shown);
}
