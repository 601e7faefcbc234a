#pragma once
// The barrack: its level table (hit points, damage of its soldiers, the
// price of going from a level to the next) and, once placed, the squad it
// keeps, one soldier per spawn place, each dead one replaced after
// timeToSpawn clock-scaled seconds.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "rules/BuildingKind.hpp"
#include "rules/LevelTable.hpp"

class Building;

class SpawnBuilding : public engine::Component {
public:
    // Its columns are those of its row among the building kinds.
    static constexpr const rules::LevelColumns& kLevels = *rules::KindOf(rules::BuildingType::BARRACK).levels;

    static constexpr std::int32_t GetHp(std::int32_t level) { return LevelTable::Stat(kLevels.hp, level); }
    static constexpr std::int32_t GetSoldierDamage(std::int32_t level) { return LevelTable::Stat(kLevels.second, level); }
    static constexpr MixedPrice GetPrice(std::int32_t level) { return LevelTable::Price(kLevels.price, level); }
    // 5 × day + 50: 55 on day 1, 100 on day 10.
    static constexpr float SoldierHitPoints(std::int32_t day) { return static_cast<float>(5 * std::int64_t{day} + 50); }

    std::string spawnPrefab;
    std::vector<engine::Ref<engine::GameObject>> spawnPlaces;
    std::vector<engine::Ref<engine::GameObject>> soldiers;
    float timeToSpawn = 30;
    float timer = 0;
    engine::Ref<Building> building;

    void Start() override;
    void Update() override;

    void RemoveSoldier(engine::GameObject& g);

private:
    engine::GameObject* FreePlace() const;
    void Spawn(engine::GameObject& place);
};
