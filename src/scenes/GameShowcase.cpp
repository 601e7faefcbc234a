/*
 * Arranges a sample base by driving the same calls a normal placement uses. Awake stores the
 * tutorial key before Start launches the coroutine, which waits a frame, places four buildings and
 * then reports the resource tutorial as finished.
 */
#include "scenes/GameShowcase.hpp"

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "economy/CurrencyManager.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/prefs/Prefs.hpp"
#include "scenes/MapLayout.hpp"
#include "world/Tutorial.hpp"

using Kind = GameManager::BuildingType;

void GameShowcase::Awake() { engine::Prefs::SetInt(Tutorial::kTutorialKey, 1); }

void GameShowcase::Start() { StartCoroutine(Arrange()); }

engine::Routine GameShowcase::Arrange() {
    co_await engine::NextFrame{};  // the tiles' colliders are in the world
    Place(Kind::CASTLE, 19, 12);
    Place(Kind::LUMBER, 16, 9);
    Place(Kind::CRYSTAL_MINE, 29, 13);
    Place(Kind::BALLISTA_TOWER, 22, 14);
    if (Tutorial::instance) Tutorial::instance->OnResourceTutorialFinished();
}

// Does nothing when a manager or the kind's button is missing.
void GameShowcase::Place(Kind kind, int column, int row) {
    GameManager* game = GameManager::instance.get();
    CurrencyManager* money = CurrencyManager::instance.get();
    BuildingButton* button = game ? game->GetBuildingButton(kind) : nullptr;
    if (!button || !money) return;
    money->AddWood(button->woodPrice);
    money->AddCrystal(button->crystalPrice);
    auto* building = engine::Prefab::Instantiate(button->buildingPrefab).GetComponent<Building>();
    building->buildingButton = button;
    building->Init();
    // The position must be set before SearchOccupiedTiles, which finds the tiles under the
    // building, and PlaceBuilding comes last because it relies on them.
    building->transform().SetPosition(MapLayout::Island().WorldPosition(column, row) + building->tileOffset);
    building->SearchOccupiedTiles();
    building->PlaceBuilding();
}
