/*
 * Assembles the game scene in one pass, from the camera and managers through the map to the
 * interface, the player and the night. Most managers share one object, where GamePlayer looks some
 * of them up by type, while GameHud receives them as references. The order matters: the interface
 * must exist before GamePlayer reads its panels, and the camera's bounds can be set only after
 * GamePlayer has added the CameraManager.
 */
#include "scenes/GameScene.hpp"

#include <algorithm>

#include "combat/EnemySpawner.hpp"
#include "combat/WaveManager.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "scenes/BuildingTemplates.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/GamePlayer.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/MapGrid.hpp"
#include "scenes/NightScene.hpp"
#include "world/CameraManager.hpp"
#include "world/GameManager.hpp"
#include "world/LandMap.hpp"
#include "world/MessageHandler.hpp"
#include "world/SaveManager.hpp"
#include "world/Tile.hpp"
#include "world/Tutorial.hpp"

using engine::GameObject;

namespace {

GameObject& MainCamera() {
    auto& object = GameObject::Create("Main Camera", GameTuning::kCameraCentre);
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = GameTuning::kCameraOrthographicSize;
    camera.backgroundColor = GameTuning::kSeaColour;
    return object;
}

// The land of the map, for the character's feet and the view's bounds.
LandMap& Land(GameObject& managers, const MapLayout& layout) {
    auto& land = managers.AddComponent<LandMap>();
    // Rows are the outer list, so a cell is read as land[row][column]. It is true for every ground
    // type except WATER and WATER_PLANT.
    for (int row = 0; row < layout.height(); ++row) {
        std::vector<bool>& cells = land.land.emplace_back();
        for (int column = 0; column < layout.width(); ++column) {
            GameManager::TileType ground = layout.At(column, row).ground;
            cells.push_back(ground != GameManager::TileType::WATER && ground != GameManager::TileType::WATER_PLANT);
        }
    }
    return land;
}

}  // namespace

void BuildGameScene() {
    BuildingTemplates::RegisterAll();
    GameObject& camera = MainCamera();

    auto& managers = GameObject::Create("GameManagers");
    auto& game = managers.AddComponent<GameManager>();
    auto& money = managers.AddComponent<CurrencyManager>();
    auto& clock = managers.AddComponent<DayNightManager>();
    // Kept off the managers' object because GameHud turns this one into a canvas and puts it on
    // the interface's clock, which the managers must not share.
    auto& messages = GameObject::Create("Messages").AddComponent<MessageHandler>();
    auto& tutorial = managers.AddComponent<Tutorial>();
    auto& spawner = managers.AddComponent<EnemySpawner>();
    auto& waves = managers.AddComponent<WaveManager>();
    auto& save = managers.AddComponent<SaveManager>();
    game.isMobile = false;

    const MapLayout& island = MapLayout::Island();
    MapGrid grid = MapGrid::Build(island, GameObject::Create("Map").transform());
    save.limits.map = island.Area();
    // Counts the free tiles while no building stands yet, so the limit covers the whole buildable
    // island; empty tile references are skipped.
    save.limits.buildableTiles = static_cast<std::size_t>(
        std::count_if(grid.tiles.begin(), grid.tiles.end(), [](const engine::Ref<Tile>& t) { return t && t->IsFree(); }));
    game.treeTiles = grid.treeTiles;
    game.gemTiles = grid.gemTiles;

    GameHud::Build({game, money, clock, messages, tutorial});
    LandMap& land = Land(managers, MapLayout::Island());
    GamePlayer::Build(managers, camera);
    // The bounds come from the same island layout as the tiles, so the view and the map agree.
    if (auto* view = camera.GetComponent<CameraManager>()) view->islandBounds = land.LandBounds();
    NightScene::Build(spawner, waves);
}
