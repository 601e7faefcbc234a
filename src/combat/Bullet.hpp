#pragma once
// A projectile: it flies straight along its local up axis and acts on its
// first contact. An area projectile (the cannon's) strikes every enemy near
// the point of impact; any other strikes the enemy it touched, and one from
// the player's gun also slows it.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class Enemy;

class Bullet : public engine::Component {
public:
    static constexpr float kAreaRadius = 0.7f;

    float speed = 5;
    float damage = 0;
    bool isAreaDamage = false;
    bool playerBullet = false;
    std::string effectPrefab;

    void Update() override;
    void OnContactBegin(const engine::Contact& contact) override;
    // What the shooter sets, and the impact, belong to one flight.
    void OnReuse() override;

private:
    void HitArea();
    void HitOne(const engine::Contact& contact);
    void SpawnEffect();

    bool spent_ = false;
    std::vector<Enemy*> struck_;  // HitArea's list, kept for its room: a kept bullet flies again
};
