#include "buildings/SpawnBuilding.hpp"

#include <algorithm>

#include "buildings/Building.hpp"
#include "combat/PlayerNPC.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"

void SpawnBuilding::Start() {
    soldiers = {};
    building = GetComponent<Building>();
}

// A full squad whose timer has run out only waits for a loss: it leaves the
// update list, and RemoveSoldier brings it back. Its timer stays past the
// interval meanwhile, so the replacement still comes at once.
void SpawnBuilding::Update() {
    float multiplier = DayNightManager::instance ? DayNightManager::instance->timeMultiplier : 1;
    timer += engine::Time::deltaTime() * multiplier;
    if (timer <= timeToSpawn) return;
    if (soldiers.size() >= spawnPlaces.size()) return engine::Component::Update();
    // A soldier that died this frame is removed only at the end of the
    // frame: its place already counts as free, so the replacement takes it
    // at once instead of appearing without a home.
    if (engine::GameObject* place = FreePlace()) {
        timer = 0;
        Spawn(*place);
    }
}

engine::GameObject* SpawnBuilding::FreePlace() const {
    for (const auto& place : spawnPlaces) {
        if (!place) continue;
        const auto& children = place->transform().children();
        bool taken = std::any_of(children.begin(), children.end(),
                                 [](const engine::Transform* c) { return !c->gameObject().destroyPending(); });
        if (!taken) return place.get();
    }
    return nullptr;
}

void SpawnBuilding::Spawn(engine::GameObject& place) {
    engine::GameObject& soldier = engine::Prefab::Instantiate(spawnPrefab, &place.transform());
    soldier.transform().SetLocalPosition({});
    if (auto* npc = soldier.GetComponent<PlayerNPC>()) {
        // Day and level are read once, at birth. Without a clock day 1 counts, without a building
        // level 1.
        npc->hp = SoldierHitPoints(DayNightManager::instance ? DayNightManager::instance->dayNum : 1);
        npc->damage = static_cast<float>(GetSoldierDamage(building ? building->level : 1));
        npc->spawnBuilding = this;
    }
    soldiers.emplace_back(soldier);
}

void SpawnBuilding::RemoveSoldier(engine::GameObject& g) {
    std::erase_if(soldiers, [&g](const engine::Ref<engine::GameObject>& s) { return s.Unchecked() == &g; });
    ResumeUpdate();
}
