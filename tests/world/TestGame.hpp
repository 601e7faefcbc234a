/*
 * Gives tests a fixture that assembles a playable scene in its constructor and offers helpers that
 * play it through clicks and frames. Building templates are registered by name, and the buttons
 * refer to them by the same name, so a click on a button can produce a building. A test usually
 * calls Begin once, then uses Drop, or PickUp and Click separately to look at a building before it
 * is placed. The helpers step the application themselves, so game time moves on with each of them.
 */
#pragma once
// A small game scene for tests: the scene-wide managers, a message line, a
// grid of tiles with colliders, one build button per kind and a template
// per kind whose building covers exactly the tile it snaps to.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "buildings/BuildingTables.hpp"
#include "buildings/StatPanel.hpp"
#include "combat/EnemySpawner.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "economy/ProduceCurrency.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "world/GameManager.hpp"
#include "world/MessageHandler.hpp"
#include "world/Tile.hpp"
#include "world/Tutorial.hpp"

namespace test_game {

using Kind = GameManager::BuildingType;
using Ground = GameManager::TileType;
using Contents = GameManager::TileSpecific;

inline constexpr float kFrame = 1.0f / 64.0f;  // exact in binary: clock sums stay exact
inline constexpr int kGridWidth = 8;
inline constexpr int kGridHeight = 6;

// The one source of template names: registration and the buttons both call it, so the two can't
// drift apart.
inline std::string TemplateName(Kind kind) { return "Test/" + std::string(GameManager::NameOf(kind)); }

class TestGame : public ::testing::Test {
protected:
    TestGame() {
        engine::Prefs::OpenInMemory();
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);  // the tutorial has its own tests
        // The managers have to exist before the buttons, which are added to the GameManager's
        // list. Nothing starts running here; tests can still adjust objects before calling Begin.
        RegisterTemplates();
        BuildManagers();
        BuildGrid();
        BuildButtons();
    }

    // Runs the first frame: every Start.
    void Begin() { app.Step(kFrame); }

    // Enough of both currencies for any number of drops.
    void Rich() {
        money->AddWood(100000);
        money->AddCrystal(100000);
    }

    // Valid for x from 0 to 7 and y from 0 to 5; outside the grid, at throws instead of adding an
    // empty entry to the map.
    Tile& TileAt(int x, int y) { return *tiles.at({x, y}); }
    // Trees and gems are recorded twice, on the tile and in the GameManager's list of such tiles,
    // and the two must agree. Setting spec alone would leave the lists without the tile.
    void Plant(int x, int y, Contents what) {
        TileAt(x, y).spec = what;
        if (what == Contents::TREE) game->treeTiles.emplace_back(&TileAt(x, y));
        if (what == Contents::GEM) game->gemTiles.emplace_back(&TileAt(x, y));
    }

    BuildingButton& ButtonOf(Kind kind) { return *game->GetBuildingButton(kind); }

    // The building being positioned, if any.
    Building* Ghost() {
        // A building already marked for destruction can still be found until it is removed, so it
        // is passed over; otherwise a cancelled one would look as if it were still being
        // positioned.
        for (Building* b : engine::FindObjectsOfType<Building>())
            if (!b->isPlaced && !b->gameObject().destroyPending()) return b;
        return nullptr;
    }

    // Picks up a building of kind and moves it over the tile.
    Building* PickUp(Kind kind, int x, int y) {
        ButtonOf(kind).OnClick();
        // The first frame lets the click take effect and the building appear; the second lets it
        // follow the tile set in between. Null means the click produced no building.
        app.Step(kFrame);
        Building* ghost = Ghost();
        if (!ghost) return nullptr;
        game->currentTile = &TileAt(x, y);
        app.Step(kFrame);
        return ghost;
    }

    void Click(int button = 0) {
        // Press and release are both given before the single frame, so that frame sees a complete
        // click.
        engine::Input::PressMouse(button);
        engine::Input::ReleaseMouse(button);
        app.Step(kFrame);
    }

    // Picks up, positions and releases; the placed building or null.
    Building* Drop(Kind kind, int x, int y) {
        Building* ghost = PickUp(kind, x, y);
        if (!ghost) return nullptr;
        // The click may destroy the building instead of placing it. The Ref turns false in that
        // case, where the plain pointer would be left dangling.
        engine::Ref<Building> ref(ghost);
        Click();
        return ref && ref->isPlaced ? ref.get() : nullptr;
    }

    std::string Message() const { return messages->messageText->text; }
    float MessageAlpha() const { return messages->messageText->color.a; }

    // Declared first, so the application exists before the constructor body creates objects and
    // outlives the references below.
    engine::Application app;
    engine::Ref<GameManager> game;
    engine::Ref<CurrencyManager> money;
    engine::Ref<DayNightManager> clock;
    engine::Ref<MessageHandler> messages;
    engine::Ref<EnemySpawner> spawner;
    std::map<std::pair<int, int>, engine::Ref<Tile>> tiles;

private:
    static engine::ui::Text& AddText(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.transform()).AddComponent<engine::ui::Text>();
    }

    static void FillTemplate(engine::GameObject& root, Kind kind) {
        auto& building = root.AddComponent<Building>();
        building.type = kind;
        building.placingRadius = 0.3f;
        building.sr = root.AddComponent<engine::SpriteRenderer>();
        building.defaultCollider = root.AddComponent<engine::PolygonCollider2D>();
        auto& particle = engine::GameObject::Create("particle", &root.transform());
        building.placeParticle = particle;
        auto& bar = engine::GameObject::Create("bar", &root.transform());
        building.healthBar = engine::GameObject::Create("fill", &bar.transform()).AddComponent<engine::ui::Image>();
        // One look per level, with only the first switched on, matching a building that starts at
        // level 1.
        for (int i = 0; i < Building::kTopLevel; ++i) {
            auto& look = engine::GameObject::Create("level" + std::to_string(i + 1), &root.transform());
            look.SetActive(i == 0);
            building.levelObjects.emplace_back(look);
        }
        auto& panelObject = engine::GameObject::Create("panel", &root.transform());
        auto& panel = panelObject.AddComponent<StatPanel>();
        auto& priceBlock = engine::GameObject::Create("price", &panelObject.transform());
        // Kinds without an upgrade table get no price or next-level texts, so those panel
        // references stay unset for them.
        if (BuildingTables::HasTable(kind)) {
            panel.woodUpgradePriceText = AddText(priceBlock, "wood");
            panel.crystalUpgradePriceText = AddText(priceBlock, "crystal");
            panel.stat1Next = AddText(panelObject, "hpNext");
            panel.stat2Current = AddText(panelObject, "stat2");
            panel.stat2Next = AddText(panelObject, "stat2Next");
        }
        panel.stat1Current = AddText(panelObject, "hp");
        panelObject.SetActive(false);
        building.statPanel = panel;
        if (kind == Kind::LUMBER || kind == Kind::CRYSTAL_MINE) {
            auto& production = root.AddComponent<ProduceCurrency>();
            production.type = kind == Kind::LUMBER ? CurrencyManager::CurrencyType::WOOD
                                                   : CurrencyManager::CurrencyType::CRYSTAL;
            // Production starts switched off and is listed in scriptsToEnable, so a mine or lumber
            // building that is only being positioned earns nothing.
            production.SetEnabled(false);
            building.scriptsToEnable.emplace_back(production);
        }
    }

    void RegisterTemplates() {
        for (int k = 0; k < rules::kBuildingTypeCount; ++k) {
            auto kind = static_cast<Kind>(k);
            // The kind is captured by value because the function is kept and runs long after this
            // loop has ended.
            engine::Prefab::Register(TemplateName(kind), [kind](engine::GameObject& root) { FillTemplate(root, kind); });
        }
    }

    void BuildManagers() {
        auto& managers = engine::GameObject::Create("managers");
        game = managers.AddComponent<GameManager>();
        money = managers.AddComponent<CurrencyManager>();
        clock = managers.AddComponent<DayNightManager>();
        spawner = managers.AddComponent<EnemySpawner>();
        messages = managers.AddComponent<MessageHandler>();
        messages->messageText = engine::GameObject::Create("message").AddComponent<engine::ui::Text>();
        messages->backgroundImage = engine::GameObject::Create("backdrop").AddComponent<engine::ui::Image>();
        game->pauseMenu = engine::GameObject::Create("pause");
        game->gameOverWindow = engine::GameObject::Create("gameOver");
        game->gameOverEffect = engine::GameObject::Create("gameOverEffect");
        for (auto* panel : {game->pauseMenu.get(), game->gameOverWindow.get(), game->gameOverEffect.get()})
            panel->SetActive(false);
    }

    void BuildGrid() {
        for (int x = 0; x < kGridWidth; ++x) {
            for (int y = 0; y < kGridHeight; ++y) {
                // Tiles stand one unit apart with their grid place as position, so tile 3, 2 is at
                // 3, 2 in the world.
                auto& go = engine::GameObject::Create("tile", engine::Vec2{float(x), float(y)});
                go.AddComponent<engine::SpriteRenderer>();
                go.AddComponent<engine::BoxCollider2D>().takesPointerHits = true;
                auto& tile = go.AddComponent<Tile>();
                auto& mark = engine::GameObject::Create("cross", &go.transform());
                mark.SetActive(false);
                tile.refusedMark = mark;
                tiles[{x, y}] = tile;
            }
        }
        // A second pass, since a tile can only be linked once its neighbours exist. Diagonals
        // count: a corner gets 3 neighbours, an edge tile 5 and an inner one 8. Asking count first
        // keeps the lookup by brackets from adding empty entries beyond the edge.
        for (auto& [at, tile] : tiles)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((dx || dy) && tiles.count({at.first + dx, at.second + dy}))
                        tile->neighbours.push_back(tiles[{at.first + dx, at.second + dy}]);
    }

    void BuildButtons() {
        for (int k = 0; k < rules::kBuildingTypeCount; ++k) {
            auto kind = static_cast<Kind>(k);
            auto& go = engine::GameObject::Create("button " + std::string(GameManager::NameOf(kind)));
            go.AddComponent<engine::ui::Button>();
            auto& button = go.AddComponent<BuildingButton>();
            button.type = kind;
            button.buildingPrefab = TemplateName(kind);
            // Fixed round prices, the same for each kind, so a test can work out balances without
            // the real price list.
            button.woodPrice = 100;
            button.crystalPrice = 50;
            button.woodPriceText = go.AddComponent<engine::ui::Text>();
            button.crystalPriceText = AddText(go, "crystal price");
            button.overPanel = engine::GameObject::Create("hover", &go.transform());
            button.overPanel->SetActive(false);
            game->buildingButtons.emplace_back(button);
        }
    }
};

}  // namespace test_game
