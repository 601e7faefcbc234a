/*
 * Advances the day clock and drives what hangs on it: the dial, the darkening, the day label, the
 * speed buttons and the dusk, nightfall and dawn events. Each unpaused frame moves the time, then
 * draws and wraps it, then compares it with isNight to find the turns of day and night.
 */
#include "economy/DayNightManager.hpp"

#include <algorithm>
#include <string>

#include "buildings/Building.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "world/GameManager.hpp"
#include "world/GameSounds.hpp"
#include "world/SaveManager.hpp"

void DayNightManager::Start() {
    ShowDay("DAY ");
    if (dayNightTransform) offset = dayNightTransform->transform().localRotation();
}

void DayNightManager::Update() {
    if (GameManager::Paused()) return;
    float step = engine::Time::deltaTime() * timeMultiplier;
    time += step;
    // Night adds the step twice, so at its multiplier of 0.6 the clock runs 1.2 units a second and
    // the 180 units of night last 150 seconds.
    if (isNight) time += step;
    HandleClock();
    CheckTimeEvents();
}

void DayNightManager::FastenTimeSpeed() {
    // The night multiplier differs from the normal one, so a toggle here would raise it from 0.6
    // to 1.
    if (isNight) return;
    timeMultiplier = timeMultiplier == kNormalSpeed ? kFastSpeed : kNormalSpeed;
}

void DayNightManager::SetText() { ShowDay("Day "); }

void DayNightManager::HandleClock() {
    if (dayNightTransform) dayNightTransform->transform().SetLocalRotation(offset - time);
    // Alpha is 0.5 at 170 and again at 345; between 180 and 330 neither branch runs and the last
    // value stands.
    if (time > kDuskStart && time < kNightStart)
        SetFog(engine::mathf::Clamp01((time - kDuskStart) / (kNightStart - kDuskStart)));
    else if (time > kDawnStart && time <= kDayLength)
        SetFog(1 - engine::mathf::Clamp01((time - kDawnStart) / (kDayLength - kDawnStart)));
    if (time > kDayLength) {
        ++dayNum;
        ShowDay("DAY ");
        // Wrapping to 0 while isNight is still set is what lets CheckTimeEvents see dawn next,
        // with the day number already raised.
        time = 0;
    }
}

void DayNightManager::CheckTimeEvents() {
    // Tested before nightfall, so a step that jumps past both limits still raises dusk first.
    if (time > kDuskStart && !isNight && !duskAnnounced_) {
        duskAnnounced_ = true;
        onDusk.Invoke();
    }
    if (time > kNightStart && !isNight)
        StartNight();
    else if (time < kNightStart && isNight)
        StartDay();
}

void DayNightManager::StartNight() {
    SetSpeedButtonsInteractable(false);
    timeMultiplier = kNightSpeed;
    isNight = true;
    GameSounds::Play(GameSound::Dusk);
    onNightfall.Invoke();
    engine::Prefs::SetInt(kMaxDaysKey, std::max(engine::Prefs::GetInt(kMaxDaysKey, 0), dayNum));
}

void DayNightManager::StartDay() {
    SetSpeedButtonsInteractable(true);
    timeMultiplier = kNormalSpeed;
    isNight = false;
    GameSounds::Play(GameSound::Dawn);
    duskAnnounced_ = false;
    if (GameManager::instance)
        for (const auto& building : GameManager::instance->allPlacedBuildings)
            if (building) building->Heal(buildingHealBonus);
    onDawn.Invoke(*this);
    if (SaveManager::instance) SaveManager::instance->Save();
}

void DayNightManager::SetFog(float alpha) {
    if (fogImage) fogImage->color = engine::Color(0, 0, 0, alpha);
}

void DayNightManager::SetSpeedButtonsInteractable(bool interactable) {
    if (speedButton) speedButton->interactable = interactable;
    if (speedButton2) speedButton2->interactable = interactable;
}

void DayNightManager::ShowDay(const char* prefix) {
    if (dayNumText) dayNumText->text = prefix + std::to_string(dayNum);
}
