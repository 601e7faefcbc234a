#pragma once
// The hub of the game scene: the shared enumerations of tiles and buildings,
// the placement state the buttons, tiles and ghost coordinate through, the
// list of placed buildings, pause and resume, the way back to the menu and
// the end of the game.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "rules/BuildingKind.hpp"

class Tile;
class Building;
class BuildingButton;

class GameManager : public engine::SceneInstance<GameManager> {
public:
    enum class TileType : std::int32_t { GRASS = 0, ICE = 1, ICE_MOUNTAIN = 2, DRY = 3, DRY2 = 4, WATER = 5, WATER_PLANT = 6 };
    enum class TileSpecific : std::int32_t { NONE = 0, TREE = 1, STONE = 2, GEM = 3, BUILDING = 4 };
    // The kinds and their facts live with the rules, below the gameplay.
    using BuildingType = rules::BuildingType;

    // The enumerator names; saved building records carry them as text.
    static std::string_view NameOf(BuildingType type);

    bool isMobile = false;
    std::vector<engine::Ref<Tile>> treeTiles;
    std::vector<engine::Ref<Tile>> gemTiles;
    engine::Ref<Tile> currentTile;
    bool isBuildingUnderPlacement = false;
    bool isCastlePlaced = false;
    engine::Ref<engine::Transform> castleTransform;
    std::vector<engine::Ref<BuildingButton>> buildingButtons;
    std::vector<engine::Ref<Building>> allPlacedBuildings;
    bool isPaused = false;
    bool isGameOver = false;  // GameOver ran; the scene's game answers the player no more
    engine::Ref<engine::GameObject> pauseMenu;
    engine::Ref<engine::GameObject> fadeOutObject;
    engine::Ref<engine::GameObject> gameOverWindow;
    engine::Ref<engine::GameObject> gameOverEffect;

    void Start() override;
    void Update() override;

    void CastlePlaced(engine::Transform& t);
    BuildingButton* GetBuildingButton(BuildingType t) const;
    void PauseMenu();
    void Resume();
    void BackToMenu();
    void GameOver();

    // Whether any UI element that takes pointer hits lies under the pointer
    // (the primary touch while a finger is down, else the mouse).
    static bool IsPointerOverUIObject();
    // The scene's game is paused; false when there is no game manager.
    static bool Paused();
    // The scene's game has ended (GameOver ran); false when there is no game
    // manager. Time keeps running, but the ended game takes no more input.
    static bool Over();

    static constexpr int kTargetFrameRate = 60;
    static constexpr float kGameOverMessageSeconds = 1.5f;
};
