/*
 * Mirrors a soldier's hit points in a fill bar and, at zero, reports the soldier to its building
 * before destroying it.
 */
#include "combat/PlayerNPC.hpp"

#include "buildings/SpawnBuilding.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

namespace {
engine::Transform* Container(const engine::Ref<engine::ui::Image>& bar) {
    return bar ? bar->transform().parent() : nullptr;
}
}  // namespace

void PlayerNPC::Start() {
    // The full mark is whatever hp holds now, so hp must be set before Start runs.
    maxHp = hp;
    if (hpBar) hpBar->fillAmount = 1;
    if (auto* canvas = gameObject().GetComponentInChildren<engine::ui::Canvas>(true)) canvas_ = canvas->gameObject();
}

// The soldier turns to face what it walks to; its bar stays level.
void PlayerNPC::LateUpdate() {
    if (canvas_) canvas_->transform().SetRotation(0);
}

void PlayerNPC::TakeDamage(float dmg) {
    // Blows that land after the fatal one stop here, so RemoveSoldier is called once.
    if (dead_) return;
    if (engine::Transform* bar = Container(hpBar)) bar->gameObject().SetActive(true);
    hp -= dmg;
    if (hpBar) hpBar->fillAmount = hp / maxHp;
    if (hp > 0) return;
    dead_ = true;
    if (spawnBuilding) spawnBuilding->RemoveSoldier(gameObject());
    engine::Destroy(gameObject());
}
