/*
 * Puts a building on the map from code, running its setup, tile check and placement in a fixed
 * order and backing out if the tiles are taken.
 */
#include "scenes/TilePlacement.hpp"

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "economy/CurrencyManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "scenes/MapLayout.hpp"

Building* TilePlacement::Place(GameManager::BuildingType kind, int column, int row) {
    GameManager* game = GameManager::instance.get();
    CurrencyManager* money = CurrencyManager::instance.get();
    BuildingButton* button = game ? game->GetBuildingButton(kind) : nullptr;
    if (!button || !money) return nullptr;
    auto* building = engine::Prefab::Instantiate(button->buildingPrefab).GetComponent<Building>();
    building->buildingButton = button;
    building->Init();
    building->transform().SetPosition(MapLayout::Island().WorldPosition(column, row) + building->tileOffset);
    // The tile search comes after the move, because it depends on where the building stands.
    building->SearchOccupiedTiles();
    if (!building->IsAvailableToBuild()) {
        engine::Destroy(building->gameObject());
        return nullptr;
    }
    // Credited only after the tile check, so a refused building leaves the balances alone, and
    // before PlaceBuilding, which takes the price.
    money->AddWood(button->woodPrice);
    money->AddCrystal(button->crystalPrice);
    building->PlaceBuilding();
    return building;
}
