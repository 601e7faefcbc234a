#pragma once
// The production of a lumber mill or a crystal mine: every interval of game
// time it adds its amount to its balance and raises a floating label over
// the building. Nothing is produced at night, but the timer keeps running,
// so the first frame of the day produces at once. The building switches it
// on when it is placed.
#include <cstdint>
#include <string>

#include "economy/CurrencyManager.hpp"
#include "engine/core/Component.hpp"

class ProduceCurrency : public engine::Component {
public:
    float timeToProduce = 5;
    float timer = 3;
    std::int32_t productionAmount = 0;
    std::string productionPrefab;  // the floating label's template
    CurrencyManager::CurrencyType type = CurrencyManager::CurrencyType::WOOD;

    void Update() override;

    // The interval at a clock speed multiplier: the day speed-up (20)
    // produces ten times as often; a stopped clock (0) keeps the base.
    float Interval(float clockMultiplier) const;

private:
    void Produce();
};
