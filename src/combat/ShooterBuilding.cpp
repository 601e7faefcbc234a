/*
 * Finds targets in the spawner's enemy list and deals damage at the pace set by fireRate. One
 * timer in Update paces both kinds of tower. An ordinary tower fires along the angle that its
 * separate, repeating search last gave the muzzle; a wizard tower looks for enemies within the
 * volley itself, and between volleys its beams only follow the targets they hold.
 */
#include "combat/ShooterBuilding.hpp"

#include <cmath>

#include "combat/Bullet.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/LineRenderer.hpp"

namespace {
const std::vector<engine::Ref<Enemy>>& LivingEnemies() {
    // The empty list is static because a reference to it is returned and must outlive the call.
    static const std::vector<engine::Ref<Enemy>> none;
    return EnemySpawner::instance ? EnemySpawner::instance->enemies : none;
}
}  // namespace

void ShooterBuilding::Start() {
    if (!isWizardTower) InvokeRepeating([this] { UpdateTarget(); }, 0, kSearchInterval);
    ScaleRangeRing();
}

void ShooterBuilding::ScaleRangeRing() {
    // The scale is the diameter, so a radius of 3 gives 6, which fits a ring drawn one unit wide.
    if (radiusTransform) radiusTransform->transform().SetLocalScale({2 * rangeRadius, 2 * rangeRadius});
}

void ShooterBuilding::OnClick() {
    if (!radiusTransform) return;
    ScaleRangeRing();
    radiusTransform->SetActive(true);
}

void ShooterBuilding::Deselect() {
    if (radiusTransform) radiusTransform->SetActive(false);
}

bool ShooterBuilding::InRange(const Enemy& enemy) const {
    return engine::Vec2::Distance(transform().position(), enemy.transform().position()) <= rangeRadius;
}

void ShooterBuilding::UpdateTarget() {
    engine::Vec2 here = transform().position();
    const Enemy* nearest = nullptr;
    float best = 0;
    for (const auto& enemy : LivingEnemies()) {
        if (!enemy) continue;
        float d = engine::Vec2::Distance(here, enemy->transform().position());
        // The first enemy is taken whatever its distance, since best is still 0 then and no
        // distance could be below it.
        if (!nearest || d < best) {
            nearest = enemy.get();
            best = d;
        }
    }
    // Testing the nearest enemy is enough: if it is out of range, so are the others.
    if (!nearest || best > rangeRadius) {
        target = nullptr;
        return;
    }
    target = nearest->gameObject();
    if (!firePoint) return;
    engine::Vec2 e = nearest->transform().position();
    // The angle points the muzzle's local up axis at the enemy. For an enemy straight to the
    // right, atan2 gives 180 and the sum 270, which turns up to the right.
    float angle = std::atan2(here.y - e.y, here.x - e.x) * engine::mathf::Rad2Deg + 90;
    firePoint->transform().SetLocalRotation(angle);
}

void ShooterBuilding::Update() {
    shootTimer += engine::Time::deltaTime();
    if (isWizardTower) FollowBeams();
    // At a fireRate of 2 this passes once more than 0.5 s have gathered. The timer restarts even
    // without a target, so an enemy found later may wait up to a full interval for the first shot.
    if (shootTimer <= 1 / fireRate) return;
    shootTimer = 0;
    if (isWizardTower)
        WizardVolley();
    else if (target)
        Shoot();
}

void ShooterBuilding::FollowBeams() {
    for (Laser& laser : lasers) {
        if (!laser.lr) continue;
        // The target is gone, so its beam is hidden until a volley assigns the laser again.
        if (!laser.target) {
            laser.lr->SetEnabled(false);
            continue;
        }
        laser.lr->SetPosition(1, laser.target->transform().position());
    }
}

void ShooterBuilding::Shoot() {
    if (!firePoint) return;
    engine::Transform& muzzle = firePoint->transform();
    engine::GameObject& shot = engine::Prefab::Instantiate(bulletPrefab, muzzle.position(), muzzle.rotation());
    if (auto* bullet = shot.GetComponent<Bullet>()) bullet->damage = static_cast<float>(damage);
}

void ShooterBuilding::WizardVolley() {
    engine::Vec2 muzzle = firePoint ? firePoint->transform().position() : transform().position();
    std::size_t beam = 0;
    for (const auto& enemy : LivingEnemies()) {
        // Two limits apply, because a tower may be set up with fewer lasers than kMaxBeams.
        if (beam >= kMaxBeams || beam >= lasers.size()) break;
        if (!enemy || !InRange(*enemy)) continue;
        Laser& laser = lasers[beam++];
        laser.target = enemy;
        if (!laser.lr) continue;
        laser.lr->SetEnabled(true);
        laser.lr->SetPosition(0, muzzle);
        laser.lr->SetPosition(1, enemy->transform().position());
    }
    // Each beam deals a fifth of the tower's damage: 10 becomes 2 per beam and volley.
    for (Laser& laser : lasers)
        if (laser.target) laser.target->TakeDamage(static_cast<float>(damage) / kBeamDamageShare);
}
