/*
 * Moves a projectile and turns its first contact into damage. OnContactBegin chooses between
 * HitArea and HitOne, then destroys the object whatever was touched. The spent flag and the
 * shooter's settings are cleared in OnReuse, because the same instance can fly again.
 */
#include "combat/Bullet.hpp"

#include <algorithm>
#include <vector>

#include "combat/Enemy.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"

void Bullet::Update() { transform().Translate(transform().up() * (speed * engine::Time::deltaTime())); }

void Bullet::OnReuse() {
    damage = 0;
    playerBullet = false;
    spent_ = false;
}

void Bullet::OnContactBegin(const engine::Contact& contact) {
    // Several contacts can begin in one step; only the first is the impact.
    if (spent_) return;
    spent_ = true;
    if (isAreaDamage)
        HitArea();
    else
        HitOne(contact);
    engine::Destroy(gameObject());
}

void Bullet::HitArea() {
    struck_.clear();
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircle(transform().position(), kAreaRadius)) {
        if (!collider->gameObject().CompareTag("Enemy")) continue;
        Enemy* enemy = collider->GetComponent<Enemy>();
        // An enemy with two colliders inside the circle is reported twice; the list makes sure it
        // is hurt once.
        if (!enemy || std::find(struck_.begin(), struck_.end(), enemy) != struck_.end()) continue;
        struck_.push_back(enemy);
    }
    // Damage waits until the scan is over, because a kill spawns and destroys objects while the
    // colliders would still be walked.
    for (Enemy* enemy : struck_) enemy->TakeDamage(damage);
    SpawnEffect();
}

void Bullet::HitOne(const engine::Contact& contact) {
    if (contact.otherTag != "Enemy" || !contact.other) return;
    if (Enemy* enemy = contact.other->GetComponent<Enemy>()) {
        enemy->TakeDamage(damage);
        if (playerBullet) enemy->Slow();
    }
    SpawnEffect();
}

void Bullet::SpawnEffect() {
    if (!effectPrefab.empty()) engine::Prefab::Instantiate(effectPrefab, transform().position());
}
