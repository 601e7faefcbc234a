#include "combat/PlayerShooter.hpp"

#include "combat/Bullet.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"
#include "world/GameManager.hpp"
#include "world/GameSounds.hpp"

namespace {
constexpr float kProjectileTurn = -90;  // a projectile flies along its local up axis
}

// The timer runs while the trigger rests, so the first shot after a pause
// in firing comes at once.
void PlayerShooter::Update() {
    if (GameManager::Paused() || GameManager::Over()) return;
    timer += engine::Time::deltaTime();
    if (TriggerHeld() && timer > FireInterval()) {
        timer = 0;
        Fire();
    }
}

float PlayerShooter::FireInterval() const {
    return 1 / (fireRate * (1 + static_cast<float>(Upgrades::AttackSpeedBonus()) / 100));
}

float PlayerShooter::ShotDamage() const { return damage * static_cast<float>(Upgrades::PlayerDamageBonus()); }

// On a phone every touch counts, the joystick's and the buttons' too.
bool PlayerShooter::TriggerHeld() {
    if (engine::Gamepad::inUse() && engine::Gamepad::RightTriggerHeld()) return true;
    if (engine::Input::GetMouseButton(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return true;
    }
    return false;
}

void PlayerShooter::Fire() {
    engine::Transform& muzzle = fireTransform ? *fireTransform : transform();
    engine::GameObject& shot =
        engine::Prefab::Instantiate(bulletPrefab, muzzle.position(), transform().rotation() + kProjectileTurn);
    if (Bullet* bullet = shot.GetComponent<Bullet>()) {
        bullet->damage = ShotDamage();
        bullet->playerBullet = true;
    }
    GameSounds::Play(GameSound::GunShot);
}
