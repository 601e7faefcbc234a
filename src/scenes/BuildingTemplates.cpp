/*
 * Builds a building as a tree of objects under one root and files that recipe under a name for
 * later use. The Building component is the hub: it is added early, and the steps after it hang a
 * body, level looks, collider, burst, bar, panel and behaviours on the root and store references
 * to them in it. Production and weapons are left disabled and listed in its scriptsToEnable, while
 * the panel and burst objects start inactive. The order of the steps counts, because arming the
 * building reads the type, the scale and the body's children set before it. The floating
 * production labels are built here too, and the producing component knows them only by their
 * registered names.
 */
#include "scenes/BuildingTemplates.hpp"

#include <array>
#include <vector>

#include "buildings/Building.hpp"
#include "buildings/PlaceEffect.hpp"
#include "buildings/StatPanel.hpp"
#include "economy/ProduceCurrency.hpp"
#include "economy/ResourceAnim.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "rules/BuildingKind.hpp"
#include "scenes/BuildingLookTemplates.hpp"
#include "scenes/CollisionLayers.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/StrikeFlash.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Kind = rules::BuildingType;

namespace {

const char* SecondStatName(rules::SecondStat stat) {
    switch (stat) {
        case rules::SecondStat::Damage: return "Damage";
        case rules::SecondStat::WoodPerCycle: return "Wood per cycle";
        case rules::SecondStat::CrystalsPerCycle: return "Crystals per cycle";
        case rules::SecondStat::SoldierDamage: return "Soldier damage";
    }
    // Reached only by a value outside the cases above; the row would then have a blank caption.
    return "";
}

// ---- the stat panel: a screen panel beside its building ------------------------------

ui::Text& Value(engine::Transform& parent, const char* name, float x, float y,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft) {
    // Offsets from a top anchor are negative going down, so y is -46 for the first row and -90 for
    // the second. The text starts empty, and the StatPanel gets a reference through which to fill
    // it.
    return HudWidgets::Label(parent, name, HudWidgets::At(HudWidgets::kTopLeft, {x, y}, {70, 28}), "", 22, alignment,
                             Color::White());
}

// "name   current  ->  next"; the arrow belongs to the next value, so it goes with it.
void StatRow(engine::Transform& panel, float y, const char* name, engine::Ref<ui::Text>& current,
             engine::Ref<ui::Text>* next) {
    // The name box is 130 wide from x 16 and so runs to 146, under the box of the current figure
    // that starts at 114. The two stay apart only because one is left-aligned and the other
    // right-aligned, so a long name or a wide number can meet.
    HudWidgets::Label(panel, "Name", HudWidgets::At(HudWidgets::kTopLeft, {16, y}, {130, 28}), name, 18,
                      ui::TextAnchor::MiddleLeft);
    // Right-aligned, so that the arrow keeps the same gap after "13" as after "135".
    current = Value(panel, "Current", 114, y, ui::TextAnchor::MiddleRight);
    // A null next means a building without levels: the row ends after the current figure, and the
    // panel's reference for the next value stays unset.
    if (!next) return;
    *next = Value(panel, "Next", 212, y);
    (*next)->color = Color::Hex(0x9ef08a);
    // The offset counts from the next value's left edge at 212, so the arrow starts at 186, just
    // past the current figure's box, which ends at 114 + 70 = 184.
    HudWidgets::Label((*next)->transform(), "Arrow", HudWidgets::At(HudWidgets::kLeft, {-26, 0}, {24, 28}), ">", 20);
}

// Caption, then the two prices, then the button below them.
void PriceBlock(engine::Transform& panel, StatPanel& stats, const engine::Ref<Building>& building) {
    // The block is 110 high and its children count from its own edges. The prices, 28 high from
    // -30, lie 52 to 80 above the bottom and the button 10 to 46, so 6 units stay free between
    // them.
    auto& block = HudWidgets::Element(panel, "UpgradePrice", HudWidgets::At(HudWidgets::kBottomLeft, {0, 0}, {280, 110}));
    HudWidgets::Label(block.transform(), "Caption", HudWidgets::At(HudWidgets::kTopLeft, {16, -4}, {200, 24}),
                      "Next level costs", 17, ui::TextAnchor::MiddleLeft);
    HudWidgets::Coin(block.transform(), "WoodCoin", HudWidgets::At(HudWidgets::kTopLeft, {16, -33}, {22, 22}),
                     HudWidgets::kWood, "W");
    stats.woodUpgradePriceText = Value(block.transform(), "Wood", 44, -30);
    HudWidgets::Coin(block.transform(), "CrystalCoin", HudWidgets::At(HudWidgets::kTopLeft, {124, -33}, {22, 22}),
                     HudWidgets::kCrystal, "C");
    stats.crystalUpgradePriceText = Value(block.transform(), "Crystal", 152, -30);
    stats.upgradeButton = HudWidgets::TextButton(
        block.transform(), "Upgrade", HudWidgets::At(HudWidgets::kBottom, {0, 10}, {248, 36}), "Upgrade",
        HudWidgets::kButton, [building] {
            // The lambda keeps its own copy of the reference and tests it at each click, so a
            // click does nothing once the reference is empty.
            if (building) building->OnClickUpgrade();
        });
}

// The great hall's own way into the upgrade window, beside the N key.
void GreatHallUpgrades(engine::Transform& panel) {
    HudWidgets::TextButton(panel, "Upgrades", HudWidgets::At(HudWidgets::kBottom, {0, 12}, {248, 36}), "Upgrades",
                           HudWidgets::kButton, [] {
                               // The instance is looked up at the click and not when the panel is
                               // built, so the panel doesn't depend on the window existing first.
                               if (Upgrades::instance) Upgrades::instance->OpenUpgradeWindow();
                           });
}

// Builds the panel on a canvas of its own below the building and fills the StatPanel's references
// as the widgets are made. The row of the building table decides the shape: with levels there is a
// second stat, next values and a price block, without them only the hit points.
engine::Ref<StatPanel> StatPanelOf(GameObject& root, Kind kind, const engine::Ref<Building>& building) {
    auto& holder = GameObject::Create("StatPanel", &root.transform());
    HudWidgets::ScreenCanvas(holder, 20);
    auto& stats = holder.AddComponent<StatPanel>();
    const auto& levels = rules::KindOf(kind).levels;
    bool upgradable = levels.has_value();
    bool greatHall = kind == Kind::GREAT_HALL;
    // Used only for a building without levels. The great hall's extra button takes the lowest 12 +
    // 36 = 48 units: at a height of 150 it begins 102 below the top, clear of the hit point
    // figures that end at 82, while at 110 it would begin at 62 and cover them.
    float plainHeight = greatHall ? 150.0f : 110.0f;
    Vec2 size = upgradable ? GameTuning::kStatPanelSize : Vec2{GameTuning::kStatPanelSize.x, plainHeight};
    auto& panel = HudWidgets::Panel(holder.transform(), "Panel", HudWidgets::At(HudWidgets::kRight, {-12, 40}, size));
    stats.panel = panel.GetComponent<ui::RectTransform>();
    HudWidgets::Label(panel.transform(), "Title", HudWidgets::At(HudWidgets::kTopLeft, {16, -10}, {220, 32}),
                      rules::KindOf(kind).menuName, 24, ui::TextAnchor::MiddleLeft, HudWidgets::kGold)
        .bold = true;
    HudWidgets::TextButton(panel.transform(), "Close", HudWidgets::At(HudWidgets::kTopRight, {-8, -8}, {30, 30}), "x",
                           Color::Hex(0x7a2f3a), [building] {
                               if (building) building->Deselect();
                           });
    StatRow(panel.transform(), -46, "Hit points", stats.stat1Current, upgradable ? &stats.stat1Next : nullptr);
    // Under the current figure: what a repair brings it back to.
    stats.stat1Max = HudWidgets::Label(panel.transform(), "Full", HudWidgets::At(HudWidgets::kTopLeft, {114, -66}, {70, 16}),
                                       "", 14, ui::TextAnchor::MiddleRight, Color(1, 1, 1, 0.7f));
    // The levels are optional, and this test is what allows them to be dereferenced for the second
    // stat.
    if (upgradable) {
        StatRow(panel.transform(), -90, SecondStatName(levels->secondStat), stats.stat2Current, &stats.stat2Next);
        PriceBlock(panel.transform(), stats, building);
    }
    if (greatHall) GreatHallUpgrades(panel.transform());
    // The whole canvas is switched off, not just the panel in it, so a new building shows no stats
    // until the holder is made active.
    holder.SetActive(false);
    return stats;
}

// ---- production --------------------------------------------------------------------

void Production(GameObject& root, Building& building, bool wood) {
    auto& production = root.AddComponent<ProduceCurrency>();
    production.type = wood ? CurrencyManager::CurrencyType::WOOD : CurrencyManager::CurrencyType::CRYSTAL;
    // Only the label's name is stored, so it has to be one that RegisterAll registers.
    production.productionPrefab = wood ? BuildingTemplates::kWoodLabel : BuildingTemplates::kCrystalLabel;
    production.timeToProduce = GameTuning::kTimeToProduce;
    production.timer = GameTuning::kFirstProductionTimer;
    // Disabled until the building is placed, so that a ghost under the pointer earns nothing. The
    // list entry is what lets it be switched on later; a behaviour left out of the list would stay
    // off.
    production.SetEnabled(false);
    building.scriptsToEnable.emplace_back(production);
}

// The ring is a tenth larger than the footprint, so a 2 by 2 building gets one 2.2 across that
// shows past its edges. It is a child of the root and shrinks with it, and it stays inactive until
// the building's placeParticle is used.
void PlaceBurst(GameObject& root, Building& building, Vec2 footprint) {
    auto& burst = GameObject::Create("PlaceEffect", &root.transform());
    auto& ring = burst.AddComponent<engine::SpriteRenderer>();
    ring.shape = engine::Shape::Circle;
    ring.size = footprint * 1.1f;
    ring.fill = Color(1, 0.93f, 0.6f, 0.18f);
    ring.outline = Color::Hex(0xffe69a);
    ring.outlineWidth = 0.08f;
    ring.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    auto& effect = burst.AddComponent<PlaceEffect>();
    effect.duration = GameTuning::kPlaceEffectSeconds;
    effect.ring = ring;
    burst.SetActive(false);
    building.placeParticle = burst;
}

// Fills an empty root with a complete building of one kind. Sizes below are in the root's own
// units, so the scale set on a small building applies to its collider, bar and looks alike.
void FillBuilding(GameObject& root, Kind kind) {
    const rules::BuildingKind& row = rules::KindOf(kind);
    const rules::Footprint& footprint = row.footprint;
    root.tag = "Building";
    root.transform().SetPosition(GameTuning::kGhostStart);
    // The scale has to be set before the building is armed, because the range ring divides by it.
    // The comparison is exact, so only a footprint of precisely 1 by 1 is scaled.
    if (footprint.size == Vec2{1, 1})
        root.transform().SetLocalScale({GameTuning::kSmallBuildingScale, GameTuning::kSmallBuildingScale});
    auto& building = root.AddComponent<Building>();
    engine::Ref<Building> self(building);
    // Arm reads this type to choose the weapon, so it must be set before that call.
    building.type = kind;
    building.tileOffset = footprint.tileOffset;
    building.placingRadius = footprint.placingRadius;
    // Only kinds without levels take their hit points from the row here; for the others this
    // function leaves health and maxHealth as the component has them.
    if (!row.levels) building.health = building.maxHealth = row.fixedHitPoints;

    // The body comes before Arm, which looks up the turret or the orb among the root's children by
    // name.
    building.sr = BuildingLookTemplates::Body(root, kind);
    // Looks are added in rising order, so level 1 is at index 0 and level n at n - 1. Kinds
    // without levels get the whole set as well.
    for (int level = 1; level <= Building::kTopLevel; ++level)
        building.levelObjects.emplace_back(BuildingLookTemplates::LevelLook(root, level, footprint.size));
    // Nine tenths of the footprint: a 2 by 2 building gets half sides of 0.9 and a collider 1.8
    // across, which leaves 0.1 free at each edge, so that neighbours on adjoining tiles don't
    // touch.
    Vec2 half = footprint.size * 0.45f;
    building.defaultCollider = root.AddComponent<engine::PolygonCollider2D>(
        std::vector<Vec2>{{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
    building.defaultCollider->categoryBits = CollisionLayers::kBuilding;
    PlaceBurst(root, building, footprint.size);
    // The bar sits 0.18 above the footprint's upper edge: for a 2 by 2 building that is 1.18 above
    // the centre, with a width of 1.6.
    building.healthBar = HudWidgets::WorldBar(root.transform(), {0, footprint.size.y / 2 + 0.18f},
                                              {footprint.size.x * 0.8f, 0.16f}, BuildingLookTemplates::kOverlayLayer,
                                              Color::Hex(0x5bd16a));
    building.statPanel = StatPanelOf(root, kind, self);
    StrikeFlash::Add(root, building, footprint.size);
    // The second stat alone decides whether a building produces: wood or crystals per cycle add
    // the component, and the damage stats don't.
    if (row.levels) {
        rules::SecondStat stat = row.levels->secondStat;
        if (stat == rules::SecondStat::WoodPerCycle || stat == rules::SecondStat::CrystalsPerCycle)
            Production(root, building, stat == rules::SecondStat::WoodPerCycle);
    }
    CombatTemplates::Arm(root, building);
}

void FillLabel(GameObject& root, bool wood) {
    auto& icon = root.AddComponent<engine::SpriteRenderer>();
    icon.shape = engine::Shape::Circle;
    icon.size = {0.34f, 0.34f};
    icon.offset = {-0.3f, 0};
    icon.fill = wood ? HudWidgets::kWood : HudWidgets::kCrystal;
    icon.outline = Color(0, 0, 0, 0.7f);
    icon.outlineWidth = 0.04f;
    icon.label = wood ? 'W' : 'C';
    icon.labelSize = 0.22f;
    icon.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    icon.sortingOrder = 5;
    auto& anim = root.AddComponent<ResourceAnim>();
    auto& holder = GameObject::Create("Text", &root.transform());
    holder.transform().SetLocalPosition({0.18f, 0});
    holder.AddComponent<ui::RectTransform>().sizeDelta = {0.8f, 0.4f};
    auto& canvas = holder.AddComponent<ui::Canvas>();
    // In a world space canvas, sizes are world units, which is why the font size below is 0.34 and
    // not a number of pixels.
    canvas.renderMode = ui::RenderMode::WorldSpace;
    canvas.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    auto& text = HudWidgets::Stretched(holder.transform(), "Amount").AddComponent<ui::Text>();
    text.fontSize = 0.34f;
    text.bold = true;
    text.alignment = ui::TextAnchor::MiddleLeft;
    // The label floats over the map, so its text must not catch clicks meant for what lies under
    // it.
    text.raycastTarget = false;
    anim.text = text;
    // The removal is scheduled while the label is being filled, so its lifetime runs from its
    // creation and the code that spawns it needn't clean up.
    engine::Destroy(root, GameTuning::kProductionLabelLifetime);
}

}  // namespace

// The key is made from the save name and not from the menu name, so rewording a menu leaves it
// unchanged. Two kinds with the same save name would share one key.
std::string BuildingTemplates::NameOf(Kind kind) { return "Building/" + std::string(rules::KindOf(kind).saveName); }

void BuildingTemplates::RegisterAll() {
    // One label stands for the whole set, because everything is registered in a single pass. The
    // test also covers CombatTemplates::RegisterAll, which has no check of its own.
    if (engine::Prefab::Exists(kWoodLabel)) return;
    // The lambda copies the type and looks its row up again when it runs, so it holds no reference
    // to the loop variable.
    for (const rules::BuildingKind& row : rules::kBuildingKinds)
        engine::Prefab::Register(NameOf(row.type), [kind = row.type](GameObject& root) { FillBuilding(root, kind); });
    CombatTemplates::RegisterAll();
    engine::Prefab::Register(kWoodLabel, [](GameObject& root) { FillLabel(root, true); });
    engine::Prefab::Register(kCrystalLabel, [](GameObject& root) { FillLabel(root, false); });
}
