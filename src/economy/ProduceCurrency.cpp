/*
 * Adds up game time each frame and, by day, turns an elapsed interval into currency and a floating
 * label. The clock's multiplier shortens the interval; it does not speed up the timer.
 */
#include "economy/ProduceCurrency.hpp"

#include <algorithm>

#include "economy/DayNightManager.hpp"
#include "economy/ResourceAnim.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "world/GameManager.hpp"

void ProduceCurrency::Update() {
    if (GameManager::Paused()) return;
    timer += engine::Time::deltaTime();
    DayNightManager* clock = DayNightManager::instance.get();
    if (clock && clock->isNight) return;
    // Without a clock in the scene there is no night and production runs at normal speed.
    float multiplier = clock ? clock->timeMultiplier : DayNightManager::kNormalSpeed;
    if (!(timer > Interval(multiplier))) return;
    // Reset to zero rather than reduced by the interval, so a timer that ran all night yields one
    // production, not a backlog.
    timer = 0;
    Produce();
}

float ProduceCurrency::Interval(float clockMultiplier) const {
    // With 5 seconds as the base, a multiplier of 20 gives 5 / max(1, 10) = 0.5; a multiplier of 1
    // gives 5 / max(1, 0.5) = 5.
    return timeToProduce / std::max(1.0f, 0.5f * clockMultiplier);
}

void ProduceCurrency::Produce() {
    if (CurrencyManager* currencies = CurrencyManager::instance.get()) {
        if (type == CurrencyManager::CurrencyType::CRYSTAL) currencies->AddCrystal(productionAmount);
        if (type == CurrencyManager::CurrencyType::WOOD) currencies->AddWood(productionAmount);
    }
    if (productionPrefab.empty()) return;
    engine::GameObject& label = engine::Prefab::Instantiate(productionPrefab, &transform());
    label.transform().SetLocalPosition({0, 0});
    // ResourceAnim builds its text from this value once, in Start, so a later change would not
    // show.
    if (auto* anim = label.GetComponent<ResourceAnim>()) anim->value = productionAmount;
}
