/*
 * Leads a first game from panel to panel: Start locks the build buttons and stops the clock, and
 * each handler closes one panel and opens the next. No step counter exists; progress lives in
 * which panels are active and which buttons are interactable. Once the key is stored, Start
 * returns at once and leaves buttons and clock as they are.
 */
#include "world/Tutorial.hpp"

#include "buildings/BuildingButton.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetClockMultiplier(float multiplier) {
    if (DayNightManager::instance) DayNightManager::instance->timeMultiplier = multiplier;
}

constexpr std::size_t kCastleButton = 0;
constexpr std::size_t kLumberButton = 1;
constexpr std::size_t kCrystalButton = 2;
}  // namespace

void Tutorial::Start() {
    if (engine::Prefs::HasKey(kTutorialKey)) return;
    SetAllInteractable(false);
    SetActive(moveTutorial, true);
    SetClockMultiplier(0);
    SetActive(speedButton, false);
}

void Tutorial::OnClickMoveTutorial() {
    SetActive(moveTutorial, false);
    SetActive(castleTutorial, true);
    SetInteractable(kCastleButton, true);
}

// The build keys answer during the welcome too, so the castle may come
// before Next: the welcome closes with it.
void Tutorial::OnCastleTutorialFinished() {
    SetActive(moveTutorial, false);
    SetActive(castleTutorial, false);
    SetActive(resourceTutorial, true);
    // Only these two join the castle button; the others stay locked until
    // OnResourceTutorialFinished.
    SetInteractable(kLumberButton, true);
    SetInteractable(kCrystalButton, true);
    SetClockMultiplier(1);
    // Written at the castle, not at the last panel, so a later start skips the guide even if the
    // resource panel was still open.
    engine::Prefs::SetInt(kTutorialKey, 1);
    SetActive(speedButton, true);
}

void Tutorial::OnResourceTutorialFinished() {
    SetActive(resourceTutorial, false);
    SetAllInteractable(true);
}

void Tutorial::StartNightTutorial() { SetActive(nightTutorial, true); }

void Tutorial::SetInteractable(std::size_t index, bool interactable) {
    // An index past the list or an empty slot is passed over: with two buttons, unlocking index 2
    // changes nothing.
    if (index >= buildingButtons.size() || !buildingButtons[index]) return;
    if (auto* button = buildingButtons[index]->GetComponent<engine::ui::Button>()) button->interactable = interactable;
}

void Tutorial::SetAllInteractable(bool interactable) {
    for (std::size_t i = 0; i < buildingButtons.size(); ++i) SetInteractable(i, interactable);
}
