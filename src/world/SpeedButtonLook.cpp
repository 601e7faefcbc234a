/*
 * Reads the day clock every frame and sets the button's colour, label and hint from it. Nothing is
 * stored between frames, so the look follows the clock whoever changes it.
 */
#include "world/SpeedButtonLook.hpp"

#include "economy/DayNightManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

bool SpeedButtonLook::FastTimeOn() {
    DayNightManager* clock = DayNightManager::instance.get();
    // Any multiplier other than kFastSpeed, including a stopped clock's 0, counts as off.
    return clock && !clock->isNight && clock->timeMultiplier == DayNightManager::kFastSpeed;
}

void SpeedButtonLook::LateUpdate() {
    const bool on = FastTimeOn();
    if (face) face->color = on ? kOnFace : kOffFace;
    if (label) label->text = on ? onLabel : offLabel;
    const bool hovered = button && button->isPointerInside();
    if (hint) hint->SetActive(hovered);
    if (!hovered || !hintText) return;
    const bool night = DayNightManager::instance && DayNightManager::instance->isNight;
    // Night is tested first, since FastTimeOn is false then and would select the speed-up hint.
    hintText->text = night ? kNightHint : on ? kOnHint : kOffHint;
}
