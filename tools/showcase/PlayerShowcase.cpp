/*
 * Plays the character through simulated input instead of moving it directly. Each Update picks the
 * nearest enemy, sets the movement keys from its offset and puts the mouse over it, pressing the
 * fire button the first time. OpenUpgrades is static and keeps no state here, so it can run before
 * the component exists.
 */
#include "showcase/PlayerShowcase.hpp"

#include <limits>

#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "world/CameraManager.hpp"

void PlayerShowcase::OpenUpgrades() {
    Upgrades* upgrades = Upgrades::instance.get();
    CurrencyManager* money = CurrencyManager::instance.get();
    if (!upgrades || !money) return;
    money->AddEssence(kEssences);
    upgrades->BuyAtkSpeed();
    upgrades->BuyAtkSpeed();
    upgrades->BuyPlayerDamage();
    upgrades->BuySlow();
    upgrades->OpenUpgradeWindow();
    // The window covers the right of the view: the character is shown left
    // of the middle, where its fight stays in sight.
    if (engine::Camera* camera = engine::Camera::main())
        if (auto* view = camera->GetComponent<CameraManager>()) view->offset.x += kViewShift;
}

void PlayerShowcase::Update() {
    EnemySpawner* spawner = EnemySpawner::instance.get();
    engine::Camera* camera = engine::Camera::main();
    if (!spawner || !camera) return;
    const Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& enemy : spawner->enemies) {
        if (!enemy) continue;
        // Squared distances sort like real ones without a square root; on a tie the strict
        // comparison keeps the earlier enemy.
        float d = (enemy->transform().position() - transform().position()).SqrLength();
        if (d < best) {
            best = d;
            nearest = enemy.get();
        }
    }
    if (!nearest) return;
    WalkTowards(nearest->transform().position() - transform().position());
    engine::Input::MoveMouse(camera->WorldToScreenPoint(nearest->transform().position()));
    // The button stays down from the first target on, and later frames only move the aim.
    if (firing_) return;
    engine::Input::PressMouse(0);
    firing_ = true;
}

// Keys as a player holds them, one per axis, until the enemy is in reach.
void PlayerShowcase::WalkTowards(engine::Vec2 offset) {
    // An offset of (3, -4) has length 5, over 3.5, so D and S are held; at (2, -2), about 2.8, all
    // four keys are up.
    bool far = offset.Length() > kFightingDistance;
    Hold(engine::Key::D, far && offset.x > 0.5f);
    Hold(engine::Key::A, far && offset.x < -0.5f);
    Hold(engine::Key::W, far && offset.y > 0.5f);
    Hold(engine::Key::S, far && offset.y < -0.5f);
}

void PlayerShowcase::Hold(engine::Key key, bool held) {
    // Acts only on a change, so a key held over many frames is pressed once.
    if (held == engine::Input::GetKey(key)) return;
    held ? engine::Input::PressKey(key) : engine::Input::ReleaseKey(key);
}
