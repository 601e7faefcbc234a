/*
 * Tracks the character's health from full at Start, through slow regeneration and hits, to a
 * single death that ends the game.
 */
#include "combat/PlayerHp.hpp"

#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "world/GameManager.hpp"

void PlayerHp::Start() { hp = maxHp; }

void PlayerHp::Update() {
    if (hp < maxHp) hp += kRegenerationPerSecond * engine::Time::deltaTime();
}

// Two enemies can strike in the frame the character falls; the game ends
// once.
void PlayerHp::TakeDamage(float dmg) {
    if (dead_) return;
    if (hpBar) {
        if (engine::Transform* container = hpBar->transform().parent()) container->gameObject().SetActive(true);
    }
    hp -= dmg;
    if (hpBar) hpBar->fillAmount = hp / maxHp;
    if (hp <= 0) Die();
}

void PlayerHp::Die() {
    dead_ = true;
    if (!deathPrefab.empty()) engine::Prefab::Instantiate(deathPrefab, transform().position());
    // The character is switched off, not destroyed, after the effect has taken its position.
    gameObject().SetActive(false);
    if (GameManager::instance) GameManager::instance->GameOver();
}

void PlayerHp::SetHpBarPosition() {
    if (!hpBg) return;
    engine::Transform& bar = hpBg->transform();
    // The opposite rotation keeps the bar level while the character turns, and the world position
    // keeps it above, not beside, the character.
    bar.SetLocalRotation(-transform().rotation());
    bar.SetPosition(transform().position() + engine::Vec2{0, kBarHeight});
}
