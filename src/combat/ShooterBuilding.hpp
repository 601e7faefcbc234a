#pragma once
// The fighting part of a defensive tower. Ballista and cannon towers look
// for the nearest enemy in range every half second, turn their muzzle to it
// and fire a projectile per volley; the wizard tower ties up to three beams
// to the first enemies in range and burns all of them at each volley. A
// range ring shows while the tower is being placed and while it is selected.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class Enemy;

namespace engine {
class LineRenderer;
}

struct Laser {
    engine::Ref<Enemy> target;
    engine::Ref<engine::LineRenderer> lr;
};

class ShooterBuilding : public engine::Component {
public:
    static constexpr float kSearchInterval = 0.5f;
    static constexpr int kMaxBeams = 3;
    static constexpr float kBeamDamageShare = 5;

    std::string bulletPrefab;
    engine::Ref<engine::GameObject> firePoint;
    std::int32_t damage = 1;
    float fireRate = 2;
    float rangeRadius = 3;
    engine::Ref<engine::GameObject> radiusTransform;
    engine::Ref<engine::GameObject> target;
    float shootTimer = 0;
    bool isWizardTower = false;
    std::vector<Laser> lasers;

    void Start() override;
    void Update() override;

    void OnClick();
    void Deselect();
    void UpdateTarget();

private:
    void FollowBeams();
    void Shoot();
    void WizardVolley();
    bool InRange(const Enemy& enemy) const;
    void ScaleRangeRing();
};
