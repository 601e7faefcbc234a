/*
 * Compares the clock with fast time after each frame's updates, to drive the ring and label and to
 * send two messages. warnedToday_ limits the dusk warning to one a day, and wasFast_ carries the
 * previous frame's state so that nightfall can be noticed.
 */
#include "world/SpeedUpWatch.hpp"

#include <algorithm>

#include "buildings/BuildingButton.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/ui/Image.hpp"
#include "world/GameManager.hpp"
#include "world/MessageHandler.hpp"
#include "world/SpeedButtonLook.hpp"

namespace {
constexpr engine::Color kNoticeColour{1, 0.8f, 0.3f, 1};
}

float SpeedUpWatch::DayLeft(float time) {
    // Halfway to kNightStart gives 0.5; times past it are held at 0.
    return std::clamp((DayNightManager::kNightStart - time) / DayNightManager::kNightStart, 0.0f, 1.0f);
}

bool SpeedUpWatch::CanStillBuild() {
    const GameManager* game = GameManager::instance.get();
    const CurrencyManager* money = CurrencyManager::instance.get();
    if (!game || !money) return false;
    return std::any_of(game->buildingButtons.begin(), game->buildingButtons.end(), [&](const auto& button) {
        // A castle already placed does not count, however affordable.
        if (!button || (button->type == GameManager::BuildingType::CASTLE && game->isCastlePlaced)) return false;
        return money->woods >= button->woodPrice && money->crystals >= button->crystalPrice;
    });
}

void SpeedUpWatch::LateUpdate() {
    const DayNightManager* clock = DayNightManager::instance.get();
    if (!clock) return;
    const bool fast = SpeedButtonLook::FastTimeOn();
    if (dayLeftRing) {
        dayLeftRing->gameObject().SetActive(fast);
        dayLeftRing->fillAmount = DayLeft(clock->time);
    }
    if (fastLabel) fastLabel->SetActive(fast);
    // Rearms the warning early in each day.
    if (!clock->isNight && clock->time < DayNightManager::kDuskStart - kWarningLead) warnedToday_ = false;
    if (fast && !warnedToday_ && clock->time >= DayNightManager::kDuskStart - kWarningLead) Warn();
    // Fast time is off at night, so wasFast_ is cleared just below and the message comes once.
    if (wasFast_ && clock->isNight) MessageHandler::Show(kNightfallText, kMessageSeconds, kNoticeColour);
    wasFast_ = fast;
}

void SpeedUpWatch::Warn() {
    // Set even when nothing is affordable, so wood earned later that day brings no warning.
    warnedToday_ = true;
    if (CanStillBuild()) MessageHandler::Show(kUnspentText, kMessageSeconds, kNoticeColour);
}
