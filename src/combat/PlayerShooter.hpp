#pragma once
// The player character's gun: while the primary pointer is held (the left
// mouse button, any touch on a phone, or the right trigger of a pad in use)
// it fires a projectile from the muzzle in the facing direction, at most
// fireRate × (1 + attack-speed bonus / 100) times a second, each dealing
// damage × the player-damage multiplier and slowing the enemy it hits.
// Nothing happens while the game is paused, nor once it is over.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Transform;
}

class PlayerShooter : public engine::Component {
public:
    float fireRate = 1.5f;  // shots per second before upgrades
    float damage = 0;
    float timer = 0;  // seconds since the last shot
    std::string bulletPrefab;
    engine::Ref<engine::Transform> fireTransform;

    void Update() override;

    // Seconds that must be exceeded between two shots.
    float FireInterval() const;
    float ShotDamage() const;

private:
    static bool TriggerHeld();
    void Fire();
};
