/*
 * Runs a build-menu button: it refuses or starts a purchase, and keeps the price labels in step
 * with the stored prices. A click and the quick key share one path of checks, which ends in
 * creating the building and linking it back to this button. Nothing is paid here; the stock is
 * only compared with the price. Every price change rewrites both labels.
 */
#include "buildings/BuildingButton.hpp"

#include <string>

#include "buildings/BuildPrice.hpp"
#include "buildings/Building.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "world/GameManager.hpp"
#include "world/GameSounds.hpp"
#include "world/MessageHandler.hpp"

namespace {
void Refuse(const std::string& text) {
    GameSounds::Play(GameSound::Refusal);
    MessageHandler::Show(text, BuildingButton::kRefusalSeconds, engine::Color::Red());
}
}  // namespace

void BuildingButton::Start() {
    face_ = GetComponent<engine::ui::Button>();
    WritePrices();
}

void BuildingButton::Update() {
    if (face_) face_->looksUnavailable = NightFallen();
    // The key goes through OnClick, so it meets the same night and stock checks as a press.
    if (quickAction && KeyBindings::Pressed(*quickAction)) OnClick();
}

// Without a day-night manager it counts as day, so building stays possible.
bool BuildingButton::NightFallen() { return DayNightManager::instance && DayNightManager::instance->isNight; }

void BuildingButton::OnClick() {
    GameManager* game = GameManager::instance.get();
    CurrencyManager* money = CurrencyManager::instance.get();
    // While a building is still being placed, a further press is ignored without a message.
    if (!game || !money || game->isBuildingUnderPlacement) return;
    if (NightFallen()) return Refuse("Cannot build during the night");
    // Holding exactly the price is enough. Wood is tested first, so a player short of both reads
    // only about wood.
    if (money->woods < woodPrice) return Refuse("Not Enough Woods");
    if (money->crystals < crystalPrice) return Refuse("Not Enough Crystals");
    game->isBuildingUnderPlacement = true;
    engine::GameObject& created = engine::Prefab::Instantiate(buildingPrefab);
    if (auto* building = created.GetComponent<Building>()) building->buildingButton = this;
}

void BuildingButton::HoverOver() {
    // White comes first to clear the red of an earlier hover, since the stock may have grown.
    if (woodPriceText) woodPriceText->color = engine::Color::White();
    if (crystalPriceText) crystalPriceText->color = engine::Color::White();
    if (CurrencyManager* money = CurrencyManager::instance.get()) {
        if (woodPriceText && money->woods < woodPrice) woodPriceText->color = engine::Color::Red();
        if (crystalPriceText && money->crystals < crystalPrice) crystalPriceText->color = engine::Color::Red();
    }
    if (overPanel) overPanel->SetActive(true);
}

void BuildingButton::HoverExit() {
    if (overPanel) overPanel->SetActive(false);
}

void BuildingButton::IncreasePrice() {
    woodPrice = BuildPrice::Increased(woodPrice);
    crystalPrice = BuildPrice::Increased(crystalPrice);
    WritePrices();
}

void BuildingButton::DecreasePrice() {
    woodPrice = BuildPrice::Decreased(woodPrice);
    crystalPrice = BuildPrice::Decreased(crystalPrice);
    WritePrices();
}

void BuildingButton::WritePrices() {
    if (woodPriceText) woodPriceText->text = std::to_string(woodPrice);
    if (crystalPriceText) crystalPriceText->text = std::to_string(crystalPrice);
}
