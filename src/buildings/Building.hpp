#pragma once
// A building of the grid. Picked from the build menu it is first a ghost
// that follows the pointer tile by tile, tinting the tiles under it; on
// release it is placed (solid, active, charged, its kind's price raised) or
// thrown away with a message. Once placed it has a level from 1 to 7 that
// sets its hit points and second stat, opens its stat panel when tapped,
// can be upgraded by day, takes damage, is healed at dawn and falls at zero.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"
#include "rules/BuildingKind.hpp"
#include "rules/MixedPrice.hpp"

namespace engine {
class Animator;
class Collider2D;
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

class BuildingButton;
class StatPanel;
class Tile;

class Building : public engine::Component {
public:
    static constexpr std::int32_t kTopLevel = 7;
    static constexpr engine::Color kGhostTint{1, 1, 1, 0.5f};
    static constexpr float kPlacementMessageSeconds = 0.6f;
    static constexpr float kUpgradeMessageSeconds = 0.5f;

    rules::BuildingType type = rules::BuildingType::CASTLE;
    std::int32_t level = 1;
    float health = 100;
    float maxHealth = 100;
    engine::Ref<engine::SpriteRenderer> sr;
    std::optional<MixedPrice> upgradePrice;
    engine::Ref<engine::GameObject> placeParticle;
    // The bar's fill; its parent object is the visible bar.
    engine::Ref<engine::ui::Image> healthBar;
    engine::Ref<BuildingButton> buildingButton;
    // Element i is the look of level i + 1.
    std::vector<engine::Ref<engine::GameObject>> levelObjects;
    engine::Vec2 tileOffset;
    engine::Vec2 placeOffset;
    float placingRadius = 0.5f;
    bool isPlaced = false;
    std::vector<engine::Ref<Tile>> tilesOccupied;
    std::vector<engine::Ref<engine::Component>> scriptsToEnable;
    engine::Ref<engine::Collider2D> defaultCollider;
    engine::Ref<StatPanel> statPanel;
    // Plays "Flash" on every blow that does not bring the building down.
    engine::Ref<engine::Animator> hitFlash;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Positioning and placement.
    void Init();
    void HighlightPossiblePositions();
    void HidePossiblePositions();
    void FitGrid();
    void ClearOccupiedTiles();
    void SearchOccupiedTiles();
    void CheckTilesAvailability();
    bool IsAvailableToBuild() const;
    void HandlePlacement();
    void PlaceBuilding();
    void CancelPlacement();
    void DecreaseCurrency();

    // Stats, upgrades and damage.
    void SetStats();
    void OnClick();
    void Deselect();
    void SetStatsPanel();
    std::optional<MixedPrice> GetUpgradePrice() const;
    void OnClickUpgrade();
    void UpgradeSuccessful();
    void EnableUpgradesSprites(std::int32_t l);
    void TakeDamage(float damage);
    // The hit points a saved game gives back, shown on the bar and panel.
    void RestoreHealth(float saved);
    // Regains bonusPercent % of the full hit points, up to the full.
    void Heal(std::int32_t bonusPercent);
    void DestroyBuilding();

    // The saved form: kind, level, health, x and y, each followed by "|".
    std::string SaveRecord() const;
    void Save(std::string_view saveName) const;

private:
    bool NeedsAllowedArea() const;
    void WalkAllowedArea(bool highlight);
    void ShowHealthBar(bool shown);
    void ShowHealth();
    void FillStatTexts();
    void HideNextLevelBlocks();

    long long pickedUpFrame_ = -1;
};
