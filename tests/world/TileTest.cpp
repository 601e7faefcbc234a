/*
 * Tests how tiles answer the pointer: which tile is current, how it is tinted, and which stat
 * panels a tap opens or closes, also when UI lies above the tile. The fixture installs a
 * pixel-to-world mapping, puts a UI panel over one corner of the grid, and only then runs the
 * first frame and adds currency. The tests then move the mouse through engine::Input, step frames
 * and read the tints, the current tile or the panels.
 */
#include "engine/physics/ColliderPointerEvents.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

// One world unit per 100 window pixels, no flip: pixel (250, 300) is world (2.5, 3).
bool HundredPixelsPerUnit(engine::Vec2 screen, engine::Vec2& world) {
    world = screen / 100;
    return true;
}

engine::Vec2 OverTile(int x, int y) { return {x * 100.0f, y * 100.0f}; }

class Tiles : public TestGame {
protected:
    Tiles() {
        engine::ColliderPointerEvents::SetScreenToWorld(&HundredPixelsPerUnit);
        auto& canvas = engine::GameObject::Create("hud");
        canvas.AddComponent<engine::ui::Canvas>();
        auto& panel = engine::GameObject::Create("panel", &canvas.transform());
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        // Anchors and pivot share the corner, so the panel covers pixels 0 to 150 on both axes.
        // That hides the centres of tiles (0, 0) and (1, 1), while tile (2, 2) at pixel (200, 200)
        // stays clear.
        rect.anchorMin = rect.anchorMax = {0, 1};  // the top-left corner of the window
        rect.pivot = {0, 1};
        rect.sizeDelta = {150, 150};
        panel.AddComponent<engine::ui::Image>();
        // The pointer rests on a tile that no test inspects, so the first frame's hover cannot
        // disturb the tints or tiles under test.
        engine::Input::MoveMouse(OverTile(7, 5));
        Begin();
        Rich();
    }
    // The mapping is set through a static call and would outlive this fixture, so it is taken back
    // for the tests that follow.
    ~Tiles() override { engine::ColliderPointerEvents::SetScreenToWorld(nullptr); }

    void PointAt(engine::Vec2 screen) {
        engine::Input::MoveMouse(screen);
        app.Step(kFrame);
    }
    // The pointer hovers the tile while the building is dropped, as a player's would.
    Building* Place(Kind kind, int x, int y) {
        engine::Input::MoveMouse(OverTile(x, y));
        return Drop(kind, x, y);
    }
    // Press and release get a frame each, unlike in Click, so the tile sees the button go down in
    // one frame and up in the next.
    void Tap(engine::Vec2 screen) {
        engine::Input::MoveMouse(screen);
        engine::Input::PressMouse(0);
        app.Step(kFrame);
        engine::Input::ReleaseMouse(0);
        app.Step(kFrame);
    }

    static constexpr engine::Vec2 kOverUi{50, 50};  // on the panel, above tile (0, 0)
};

TEST_F(Tiles, HoveringDarkensExactlyTheTileUnderThePointerAndLeavingRestoresIt) {
    // This tile is highlighted before any hover, so the test can tell returning to the highlight
    // from returning to the normal tint.
    TileAt(4, 3).Highlight();
    PointAt(OverTile(3, 3));
    EXPECT_EQ(game->currentTile, &TileAt(3, 3));
    EXPECT_EQ(TileAt(3, 3).sr->color, Tile::kHoverTint);
    EXPECT_EQ(TileAt(4, 3).sr->color, Tile::kHighlightTint);

    PointAt(OverTile(4, 3));
    EXPECT_EQ(TileAt(3, 3).sr->color, Tile::kNormalTint);
    EXPECT_EQ(TileAt(4, 3).sr->color, Tile::kHoverTint);
    PointAt(OverTile(5, 3));
    EXPECT_EQ(TileAt(4, 3).sr->color, Tile::kHighlightTint) << "a highlighted tile rests green";
}

TEST_F(Tiles, HoveringUnderTheUiChangesNeitherTheCurrentTileNorTheTint) {
    PointAt(OverTile(3, 3));
    PointAt(kOverUi);
    EXPECT_EQ(game->currentTile, &TileAt(3, 3));
    EXPECT_EQ(TileAt(0, 0).sr->color, Tile::kNormalTint);
}

TEST_F(Tiles, WhileABuildingIsPositionedHoverNeitherTintsNorRestores) {
    PointAt(OverTile(3, 3));
    // The flag is set by hand with no building in play, which isolates the tile's own behaviour.
    // The red tint makes a wrong restore visible when the pointer leaves.
    game->isBuildingUnderPlacement = true;
    TileAt(3, 3).Select(engine::Color::Red());
    PointAt(OverTile(5, 2));
    EXPECT_EQ(game->currentTile, &TileAt(5, 2));
    EXPECT_EQ(TileAt(5, 2).sr->color, Tile::kNormalTint);
    EXPECT_EQ(TileAt(3, 3).sr->color, engine::Color::Red());
}

TEST_F(Tiles, TappingABuiltTileClosesEveryPanelAndOpensItsBuildings) {
    Building* first = Place(Kind::BALLISTA_TOWER, 2, 2);
    Building* second = Place(Kind::CANNON_TOWER, 4, 2);
    ASSERT_TRUE(first && second);
    first->OnClick();
    ASSERT_TRUE(first->statPanel->gameObject().activeSelf());

    Tap(OverTile(4, 2));
    EXPECT_FALSE(first->statPanel->gameObject().activeSelf());
    EXPECT_TRUE(second->statPanel->gameObject().activeSelf());

    Tap(OverTile(6, 4));
    EXPECT_FALSE(second->statPanel->gameObject().activeSelf()) << "an empty tile only closes panels";
}

TEST_F(Tiles, ATapOverTheUiClosesAndOpensNothing) {
    // The panel covers the tower's tile: it is dropped with the pointer beside the panel.
    engine::Input::MoveMouse(OverTile(7, 5));
    Building* tower = Drop(Kind::BALLISTA_TOWER, 0, 0);
    Building* other = Place(Kind::CANNON_TOWER, 4, 2);
    ASSERT_TRUE(tower && other);
    // One tap checks both halves: an open panel elsewhere would show a wrong close, and the tower
    // beneath the UI would show a wrong open.
    other->OnClick();
    Tap(kOverUi);
    EXPECT_TRUE(other->statPanel->gameObject().activeSelf());
    EXPECT_FALSE(tower->statPanel->gameObject().activeSelf());
}

TEST_F(Tiles, ATileWhoseBuildingFellIsFreeAndATapOnItOnlyClosesPanels) {
    Building* tower = Place(Kind::BALLISTA_TOWER, 3, 3);
    Building* other = Place(Kind::CANNON_TOWER, 5, 3);
    ASSERT_TRUE(tower && other);
    tower->TakeDamage(1000);
    // The tower may be destroyed by the end of this frame, so from here on the test reads only the
    // tile and the other building.
    app.Step(kFrame);
    EXPECT_EQ(TileAt(3, 3).spec, Contents::NONE);
    other->OnClick();
    Tap(OverTile(3, 3));
    EXPECT_FALSE(other->statPanel->gameObject().activeSelf());
}

}  // namespace
