/*
 * Carries a building from the ghost under the pointer to a standing object that can be upgraded,
 * damaged and saved. Until isPlaced is set, Update moves the ghost to the current tile and waits
 * for a release, which places or destroys it unless it falls on the interface. tilesOccupied ties
 * the phases together: it is collected anew on a move, marked as built on at placement and freed
 * at destruction. level selects the table entries that SetStats turns into hit points and a second
 * figure, and a paid upgrade raises it.
 */
#include "buildings/Building.hpp"

#include <algorithm>

#include "buildings/BuildingButton.hpp"
#include "buildings/BuildingTables.hpp"
#include "buildings/FloatText.hpp"
#include "buildings/StatPanel.hpp"
#include "combat/ShooterBuilding.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "economy/ProduceCurrency.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "world/BuildingAlerts.hpp"
#include "world/GameSounds.hpp"
#include "world/MessageHandler.hpp"
#include "world/GameManager.hpp"
#include "world/Tile.hpp"

namespace {
using Kind = GameManager::BuildingType;

// A squared distance, so about 0.00001 units: below it the ghost counts as still on its tile and
// the tile search is skipped.
constexpr float kSamePositionSquared = 9.99999944e-11f;

bool PrimaryPointerReleased() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetObjectActive(const engine::Ref<engine::ui::Text>& label, bool active) {
    if (label) label->gameObject().SetActive(active);
}

engine::Color AffordabilityColour(std::int32_t balance, std::int32_t price) {
    return balance >= price ? engine::Color::White() : engine::Color::Red();
}
}  // namespace

// Noted at creation so that HandlePlacement can ignore a release in that same frame.
void Building::Awake() { pickedUpFrame_ = engine::Time::frameCount(); }

// A building placed before its Start skips the ghost set-up, which would tint it and switch its
// collider off.
void Building::Start() {
    if (!isPlaced) Init();
}

// A placed building is never picked up again: it leaves the update list, as
// a component without Update does (forty of them in a grown base).
void Building::Update() {
    if (isPlaced) return engine::Component::Update();
    FitGrid();
    HandlePlacement();
}

// ---- positioning and placement -------------------------------------------------

void Building::Init() {
    if (placeParticle) placeParticle->SetActive(false);
    tilesOccupied = {};
    if (sr) sr->color = kGhostTint;
    if (defaultCollider) defaultCollider->SetEnabled(false);
    HighlightPossiblePositions();
    ShowHealthBar(false);
    SetStats();
    if (auto* shooter = GetComponent<ShooterBuilding>()) shooter->OnClick();  // the ghost shows its reach
}

bool Building::NeedsAllowedArea() const { return type == Kind::LUMBER || type == Kind::CRYSTAL_MINE; }

// The crystal mine works from gemTiles and lumber from treeTiles; other kinds return at once. Each
// source and its listed neighbours are visited. The highlight left on them is also what
// IsAvailableToBuild tests, so it is a placement rule and not just a colour.
void Building::WalkAllowedArea(bool highlight) {
    GameManager* game = GameManager::instance.get();
    if (!game || !NeedsAllowedArea()) return;
    const auto& sources = type == Kind::CRYSTAL_MINE ? game->gemTiles : game->treeTiles;
    // Only ground a building could take turns green: the source itself and
    // water or mountain around it would read as a place to build.
    auto mark = [highlight](Tile& tile) {
        if (highlight) {
            if (tile.IsFree()) tile.Highlight();
        } else {
            // Clearing does not ask IsFree: PlaceBuilding has already marked its tiles as built on
            // when it hides the area, and they must lose the highlight too.
            tile.DisableHighlight();
        }
    };
    for (const auto& source : sources) {
        if (!source) continue;
        mark(*source);
        for (const auto& neighbour : source->neighbours)
            if (neighbour) mark(*neighbour);
    }
}

void Building::HighlightPossiblePositions() { WalkAllowedArea(true); }

void Building::HidePossiblePositions() { WalkAllowedArea(false); }

// The order matters: the old tiles are deselected while the list still names them, and the search
// reads the new position, so the move comes before it. With no current tile the ghost stays where
// it is.
void Building::FitGrid() {
    GameManager* game = GameManager::instance.get();
    if (!game || !game->currentTile) return;
    engine::Vec2 target = game->currentTile->transform().position() + tileOffset;
    if ((transform().position() - target).SqrLength() < kSamePositionSquared) return;
    transform().SetPosition(target);
    ClearOccupiedTiles();
    SearchOccupiedTiles();
    CheckTilesAvailability();
}

void Building::ClearOccupiedTiles() {
    for (const auto& tile : tilesOccupied)
        if (tile) tile->DeSelect();
    tilesOccupied = {};
}

// Colliders without a Tile are passed over. The list is only appended to, so ClearOccupiedTiles
// has to run first or tiles of the previous spot would stay in it.
void Building::SearchOccupiedTiles() {
    engine::Vec2 centre = transform().position() + placeOffset;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircle(centre, placingRadius))
        if (Tile* tile = collider->GetComponent<Tile>()) tilesOccupied.emplace_back(tile);
}

void Building::CheckTilesAvailability() {
    engine::Color tint = IsAvailableToBuild() ? Tile::kHoverTint : Tile::kRefusedTint;
    for (const auto& tile : tilesOccupied)
        if (tile) tile->Select(tint);
}

// One tile that is taken, or not highlighted for lumber or a crystal mine, spoils the whole spot.
// An empty list counts as available, which is why HandlePlacement also asks for a current tile.
bool Building::IsAvailableToBuild() const {
    bool available = true;
    for (const auto& tile : tilesOccupied) {
        if (!tile) continue;
        if (!tile->IsFree()) available = false;
        if (NeedsAllowedArea() && !tile->isHighlighted) available = false;
    }
    return available;
}

void Building::HandlePlacement() {
    // The release that pressed the build button must not drop the building
    // in the same frame.
    if (engine::Time::frameCount() == pickedUpFrame_) return;
    GameManager* game = GameManager::instance.get();
    if (PrimaryPointerReleased()) {
        // A release over a button or panel belongs to it, never to the map
        // behind: the ghost stays in hand.
        if (GameManager::IsPointerOverUIObject()) return;
        // A ghost that never reached a tile still waits off the map: dropping
        // it there would charge for a building nobody can see or reach.
        bool available = game && game->currentTile && IsAvailableToBuild();
        bool secondCastle = type == Kind::CASTLE && game && game->isCastlePlaced;
        if (available && !secondCastle) {
            GameSounds::Play(GameSound::Place);  // here, not in PlaceBuilding: loading a save places silently
            return PlaceBuilding();
        }
        // available was worked out before this call, because CancelPlacement empties the tile
        // list. It then tells the two refusals apart: true at this point means a second castle.
        CancelPlacement();
        GameSounds::Play(GameSound::Refusal);
        MessageHandler::Show(available ? "1  Castle is already built" : "Cannot build here", kPlacementMessageSeconds,
                             engine::Color::Red());
    } else if (engine::Input::GetMouseButtonDown(1)) {
        CancelPlacement();
    }
}

void Building::CancelPlacement() {
    ClearOccupiedTiles();
    HidePossiblePositions();
    if (GameManager::instance) GameManager::instance->isBuildingUnderPlacement = false;
    engine::Destroy(gameObject());  // last: outside a frame the removal is immediate
}

// Makes no check of the spot itself; HandlePlacement has done that before calling. The tiles
// collected for the ghost become the building's own and point back to it.
void Building::PlaceBuilding() {
    isPlaced = true;
    if (defaultCollider) defaultCollider->SetEnabled(true);
    if (placeParticle) placeParticle->SetActive(true);
    for (const auto& script : scriptsToEnable)
        if (script) script->SetEnabled(true);
    for (const auto& tile : tilesOccupied) {
        if (!tile) continue;
        tile->spec = GameManager::TileSpecific::BUILDING;
        tile->building = this;
        tile->DeSelect();
    }
    GameManager* game = GameManager::instance.get();
    if (type == Kind::CASTLE && game) game->CastlePlaced(transform());
    if (sr) sr->color = engine::Color::White();
    if (auto* shooter = GetComponent<ShooterBuilding>()) shooter->Deselect();
    HidePossiblePositions();
    if (game) {
        game->isBuildingUnderPlacement = false;
        game->allPlacedBuildings.emplace_back(this);
    }
    // DecreaseCurrency reads the price from the button of this kind, so the rise for the next
    // building has to come after it.
    DecreaseCurrency();
    if (buildingButton) buildingButton->IncreasePrice();
}

void Building::DecreaseCurrency() {
    GameManager* game = GameManager::instance.get();
    CurrencyManager* money = CurrencyManager::instance.get();
    BuildingButton* button = game ? game->GetBuildingButton(type) : nullptr;
    if (!button || !money) return;
    money->AddCrystal(-button->crystalPrice);
    money->AddWood(-button->woodPrice);
}

// ---- stats, upgrades and damage ---------------------------------------------------

void Building::SetStats() {
    if (auto hp = BuildingTables::GetHp(type, level)) {
        if (NeedsAllowedArea())
            if (auto* production = GetComponent<ProduceCurrency>())
                production->productionAmount = *BuildingTables::GetSecondStat(type, level);
        if (auto* shooter = GetComponent<ShooterBuilding>()) shooter->damage = *BuildingTables::GetSecondStat(type, level);
        health = static_cast<float>(*hp);
        maxHealth = static_cast<float>(*hp);
        FillStatTexts();
    }
    if (level >= kTopLevel) HideNextLevelBlocks();
    // With hit points above zero, a damage of 0 takes nothing away and just brings the bar and the
    // panel up to date.
    TakeDamage(0);
}

// Goes through TakeDamage so that the bar and the panel follow; a saved value of zero or less
// destroys the building at once.
void Building::RestoreHealth(float saved) {
    health = saved;
    TakeDamage(0);
}

// The panel's figures follow every change of the hit points, so a tap
// shows what the bar shows.
void Building::ShowHealth() {
    if (healthBar) healthBar->fillAmount = health / maxHealth;
    if (!statPanel) return;
    SetText(statPanel->stat1Current, FloatText::Format(health));
    SetText(statPanel->stat1Max, "/ " + FloatText::Format(maxHealth));
}

void Building::FillStatTexts() {
    if (!statPanel) return;
    // The top level has no next one; the table reads its top entry past it.
    std::int32_t next = level < kTopLevel ? level + 1 : kTopLevel;
    SetText(statPanel->stat1Next, std::to_string(*BuildingTables::GetHp(type, next)));
    SetText(statPanel->stat2Current, std::to_string(*BuildingTables::GetSecondStat(type, level)));
    SetText(statPanel->stat2Next, std::to_string(*BuildingTables::GetSecondStat(type, next)));
}

// The price block is found as the parent of the crystal price text, so hiding it depends on that
// nesting in the panel.
void Building::HideNextLevelBlocks() {
    if (!statPanel) return;
    SetObjectActive(statPanel->stat1Next, false);
    SetObjectActive(statPanel->stat2Next, false);
    if (statPanel->crystalUpgradePriceText)
        if (engine::Transform* block = statPanel->crystalUpgradePriceText->transform().parent())
            block->gameObject().SetActive(false);
}

void Building::OnClick() {
    if (GameManager::IsPointerOverUIObject()) return;
    SetStatsPanel();
    if (auto* shooter = GetComponent<ShooterBuilding>()) shooter->OnClick();
}

void Building::Deselect() {
    if (statPanel) statPanel->gameObject().SetActive(false);
    if (auto* shooter = GetComponent<ShooterBuilding>()) shooter->Deselect();
}

// OnClickUpgrade charges the upgradePrice stored here, so the panel must be filled before an
// upgrade can be bought, and again after each one, when the next level's price replaces the paid
// one.
void Building::SetStatsPanel() {
    if (!statPanel) return;
    if (statPanel->woodUpgradePriceText && statPanel->crystalUpgradePriceText) {
        upgradePrice = GetUpgradePrice();
        CurrencyManager* money = CurrencyManager::instance.get();
        if (upgradePrice && money) {
            statPanel->woodUpgradePriceText->text = CurrencyManager::GetSuffix(upgradePrice->woodPrice);
            statPanel->crystalUpgradePriceText->text = CurrencyManager::GetSuffix(upgradePrice->crystalPrice);
            statPanel->woodUpgradePriceText->color = AffordabilityColour(money->woods, upgradePrice->woodPrice);
            statPanel->crystalUpgradePriceText->color =
                AffordabilityColour(money->crystals, upgradePrice->crystalPrice);
        }
    }
    statPanel->PlaceBeside(transform().position());
    statPanel->gameObject().SetActive(true);
}

std::optional<MixedPrice> Building::GetUpgradePrice() const { return BuildingTables::GetPrice(type, level); }

// Both balances must cover the price before either is reduced, and each refusal returns before
// money moves. Currency is tested first, so at night a player who is short gets the currency
// message.
void Building::OnClickUpgrade() {
    CurrencyManager* money = CurrencyManager::instance.get();
    if (level >= kTopLevel || !upgradePrice || !money) return;
    if (money->woods < upgradePrice->woodPrice || money->crystals < upgradePrice->crystalPrice) {
        GameSounds::Play(GameSound::Refusal);
        MessageHandler::Show("Not enough currency", kUpgradeMessageSeconds, engine::Color::Red());
        return;
    }
    if (DayNightManager::instance && DayNightManager::instance->isNight) {
        GameSounds::Play(GameSound::Refusal);
        MessageHandler::Show("Cannot upgrade at night", kUpgradeMessageSeconds, engine::Color::Red());
        return;
    }
    money->AddCrystal(-upgradePrice->crystalPrice);
    money->AddWood(-upgradePrice->woodPrice);
    UpgradeSuccessful();
    SetStatsPanel();
}

void Building::UpgradeSuccessful() {
    // Takes the level being left, so it has to run before the increment.
    EnableUpgradesSprites(level);
    ++level;
    SetStats();
    if (placeParticle) placeParticle->SetActive(true);
    ShowHealthBar(false);
}

// With three objects, leaving level 1 hides object 0 and shows object 1. From level 3 on both
// clamps give object 2, which is hidden and shown again, so the last look stays; hiding must
// therefore come first.
void Building::EnableUpgradesSprites(std::int32_t l) {
    auto n = static_cast<std::int32_t>(levelObjects.size());
    if (n == 0) return;
    auto look = [this](std::int32_t i) -> engine::Ref<engine::GameObject>& {
        return levelObjects[static_cast<std::size_t>(i)];
    };
    if (auto& old = look(std::clamp(l, 1, n) - 1)) old->SetActive(false);
    if (auto& next = look(std::clamp(l, 0, n - 1))) next->SetActive(true);
}

void Building::TakeDamage(float damage) {
    // Destruction may still be pending; further hits until then must not end the game or report
    // the loss a second time.
    if (gameObject().destroyPending()) return;
    health -= damage;
    if (damage != 0) ShowHealthBar(true);
    ShowHealth();
    // Comes before the test for survival, so a fatal blow is reported as a strike and then as a
    // loss.
    if (damage > 0) BuildingAlerts::Struck(*this);
    if (health > 0) {
        if (damage > 0 && hitFlash) hitFlash->Play("Flash");
        return;
    }
    if (type == Kind::CASTLE && GameManager::instance) GameManager::instance->GameOver();
    BuildingAlerts::Lost(*this);
    DestroyBuilding();
}

// bonusPercent is a share of the full hit points, not of what is left: with maxHealth 200 and
// health 150, 20 adds 40 and gives 190, while 30 would give 210 and is held at 200.
void Building::Heal(std::int32_t bonusPercent) {
    health = std::min(maxHealth, health + maxHealth * static_cast<float>(bonusPercent) / 100.0f);
    if (statPanel) SetText(statPanel->stat1Current, FloatText::Format(health));
}

// The pending test keeps a second call from lowering the button's price twice. The building leaves
// the game's list and frees its tiles before Destroy, which can remove the object at once.
void Building::DestroyBuilding() {
    if (gameObject().destroyPending()) return;
    if (GameManager* game = GameManager::instance.get())
        std::erase_if(game->allPlacedBuildings, [this](const engine::Ref<Building>& b) { return b.get() == this; });
    for (const auto& tile : tilesOccupied)
        if (tile) tile->spec = GameManager::TileSpecific::NONE;
    if (buildingButton) buildingButton->DecreasePrice();
    engine::Destroy(gameObject());
}

// Switches the parent of the fill image, so whatever else hangs under that parent appears and goes
// with it.
void Building::ShowHealthBar(bool shown) {
    if (!healthBar) return;
    if (engine::Transform* bar = healthBar->transform().parent()) bar->gameObject().SetActive(shown);
}

// Five fields in fixed order, kind, level, hit points, x and y, each closed by '|', the last one
// included. The hit points are the current ones; the maximum is not written, as it follows from
// kind and level.
std::string Building::SaveRecord() const {
    engine::Vec2 position = transform().position();
    return std::string(GameManager::NameOf(type)) + "|" + std::to_string(level) + "|" + FloatText::Format(health) +
           "|" + FloatText::Format(position.x) + "|" + FloatText::Format(position.y) + "|";
}

void Building::Save(std::string_view saveName) const { engine::Prefs::SetString(saveName, SaveRecord()); }
