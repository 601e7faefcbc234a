/*
 * Follows a building from the ghost in hand to the drop on the map. PickUp makes the ghost over a
 * tile, a frame step works out which tiles it covers and tints them, and a click drops it. A drop
 * that is allowed charges the price, raises the next one and marks the tile; a refused one
 * destroys the ghost, shows a message and leaves the balances alone. Later tests send mouse and
 * touch input through a button on a canvas, to keep clicks on the screen controls apart from
 * clicks on the map.
 */
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

class Placement : public TestGame {
protected:
    Placement() { Begin(); }

    // Balances after a refused drop must be the starting ones.
    void ExpectNothingCharged() {
        EXPECT_EQ(money->woods, CurrencyManager::kStartWoods);
        EXPECT_EQ(money->crystals, CurrencyManager::kStartCrystals);
    }

    // A button on a screen canvas, 100 x 100 in the middle of the window.
    static engine::ui::Button& HudButton(const char* name) {
        // No size or position is set, so the face takes the defaults of its RectTransform. The
        // tests that press it aim at {640, 360}, and use {100, 100} as a point clear of it.
        auto& canvas = engine::GameObject::Create("hud");
        canvas.AddComponent<engine::ui::Canvas>();
        auto& face = engine::GameObject::Create(name, &canvas.transform());
        face.AddComponent<engine::ui::RectTransform>();
        face.AddComponent<engine::ui::Image>();
        return face.AddComponent<engine::ui::Button>();
    }
};

// Ground and contents are separate reasons for a refusal: the water rows have nothing standing on
// them, and the tree and building rows have ground that is otherwise fine.
struct Refusal {
    const char* what;
    Ground ground;
    Contents contents;
};

class PlacementRefusals : public Placement, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PlacementRefusals, ADropOnABlockedTileIsRefusedAndChargesNothing) {
    const Refusal r = GetParam();
    TileAt(3, 3).type = r.ground;
    TileAt(3, 3).spec = r.contents;

    EXPECT_EQ(Drop(Kind::BALLISTA_TOWER, 3, 3), nullptr);

    EXPECT_EQ(Message(), "Cannot build here");
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_FALSE(game->isBuildingUnderPlacement);
    EXPECT_TRUE(game->allPlacedBuildings.empty());
    // The price grows after a successful drop, so after a refusal it must still be the first 100
    // and not 112.
    EXPECT_EQ(ButtonOf(Kind::BALLISTA_TOWER).woodPrice, 100);
    ExpectNothingCharged();
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, PlacementRefusals,
    ::testing::Values(Refusal{"water", Ground::WATER, Contents::NONE},
                      Refusal{"water plants", Ground::WATER_PLANT, Contents::NONE},
                      Refusal{"ice mountain", Ground::ICE_MOUNTAIN, Contents::NONE},
                      Refusal{"tree", Ground::GRASS, Contents::TREE}, Refusal{"stone", Ground::GRASS, Contents::STONE},
                      Refusal{"deposit", Ground::DRY, Contents::GEM},
                      Refusal{"another building", Ground::GRASS, Contents::BUILDING}),
    [](const ::testing::TestParamInfo<Refusal>& param) {
        // Test names in GoogleTest may not contain spaces, so "water plants" becomes
        // "waterplants". The names must stay different from each other once the spaces are gone.
        std::string name = param.param.what;
        std::erase(name, ' ');
        return name;
    });

// Checks everything a drop changes. From 150 wood and 150 crystals the price of 100 and 50 leaves
// 50 and 100, and the button then asks 12 percent more, 112 and 56. The tile and the building list
// must both know the tower, and its collider and colour must be those of a finished building.
TEST_F(Placement, ADropOnFreeGroundPlacesChargesAndMarksTheTile) {
    TileAt(2, 2).type = Ground::DRY2;
    Building* tower = Drop(Kind::BALLISTA_TOWER, 2, 2);

    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->transform().position(), (engine::Vec2{2, 2}));
    EXPECT_EQ(TileAt(2, 2).spec, Contents::BUILDING);
    EXPECT_EQ(TileAt(2, 2).building, tower);
    EXPECT_EQ(TileAt(2, 2).sr->color, Tile::kNormalTint);
    EXPECT_EQ(game->allPlacedBuildings.size(), 1u);
    EXPECT_TRUE(tower->defaultCollider->enabled());
    EXPECT_EQ(tower->sr->color, engine::Color::White());
    EXPECT_EQ(money->woods, 50);
    EXPECT_EQ(money->crystals, 100);
    EXPECT_EQ(ButtonOf(Kind::BALLISTA_TOWER).woodPrice, 112);
    EXPECT_EQ(ButtonOf(Kind::BALLISTA_TOWER).crystalPrice, 56);
}

TEST_F(Placement, ThreeMillsInARowChargeTheGrowingPrice) {
    Rich();
    // One tree at (3, 3) is enough for all three mills, since (2, 2), (3, 2) and (4, 2) all touch
    // it by an edge or a corner.
    Plant(3, 3, Contents::TREE);
    int before = money->woods;
    std::vector<int> charged;
    for (auto [x, y] : {std::pair{2, 2}, std::pair{3, 2}, std::pair{4, 2}}) {
        ASSERT_NE(Drop(Kind::LUMBER, x, y), nullptr);
        // Charged is the fall of the balance over one drop, not the price on the button. The
        // prices go 100, 112 and then 112 x 1.12 = 125.44, cut to 125: each step starts from the
        // last whole price.
        charged.push_back(before - money->woods);
        before = money->woods;
    }
    EXPECT_EQ(charged, (std::vector<int>{100, 112, 125}));
}

// The tree at (1, 1) makes the tiles from (0, 0) to (2, 2) its area, corners included, and (3, 3)
// lies just outside. The area is shown at pick-up and must go away after a refused drop as well as
// after a good one.
TEST_F(Placement, AMillStandsOnlyInsideTheGreenAreaAroundTrees) {
    Plant(1, 1, Contents::TREE);
    TileAt(0, 1).type = Ground::WATER;
    Building* ghost = PickUp(Kind::LUMBER, 2, 2);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(TileAt(0, 0).isHighlighted);
    EXPECT_TRUE(TileAt(2, 2).isHighlighted);
    EXPECT_FALSE(TileAt(3, 3).isHighlighted);
    // Green only where the mill could stand: not the tree, not the water.
    EXPECT_FALSE(TileAt(1, 1).isHighlighted);
    EXPECT_FALSE(TileAt(0, 1).isHighlighted);

    // The ghost follows currentTile, and the covered tiles are worked out in the frame step, so
    // the step must come before the click.
    game->currentTile = &TileAt(3, 3);
    app.Step(kFrame);
    Click();
    EXPECT_EQ(Message(), "Cannot build here");
    EXPECT_FALSE(TileAt(2, 2).isHighlighted) << "the green area goes with the ghost";
    EXPECT_EQ(TileAt(2, 2).sr->color, Tile::kNormalTint);

    app.RunFor(2);
    Building* mill = Drop(Kind::LUMBER, 2, 2);
    ASSERT_NE(mill, nullptr);
    EXPECT_FALSE(TileAt(0, 0).isHighlighted);
}

TEST_F(Placement, AMineNeedsTheAreaAroundDepositsNotTrees) {
    Plant(1, 1, Contents::TREE);
    Plant(5, 4, Contents::GEM);
    // The tile (2, 2) touches the tree but is far from the deposit at (5, 4), so the mine is
    // refused there; (4, 4) is right beside the deposit.
    EXPECT_EQ(Drop(Kind::CRYSTAL_MINE, 2, 2), nullptr);
    app.RunFor(2);
    EXPECT_NE(Drop(Kind::CRYSTAL_MINE, 4, 4), nullptr);
}

TEST_F(Placement, OneBlockedTileUnderAWideBuildingRefusesTheWholeDrop) {
    Building* ghost = PickUp(Kind::GREAT_HALL, 2, 2);
    ASSERT_NE(ghost, nullptr);
    // Measured from the centre of a tile, the edge neighbours begin 0.5 away and the corner ones
    // about 0.71, so a radius of 0.6 catches five tiles. The water at (3, 2) is one of the
    // neighbours, while the middle tile is free.
    ghost->placingRadius = 0.6f;  // the tile and its four edge neighbours
    ghost->tileOffset = {0.001f, 0};
    TileAt(3, 2).type = Ground::WATER;
    app.Step(kFrame);
    // Without this count the refusal could not be pinned on the neighbour: the step must have
    // caught it before the click.
    ASSERT_EQ(ghost->tilesOccupied.size(), 5u);
    Click();
    EXPECT_EQ(Message(), "Cannot build here");
    ExpectNothingCharged();
}

TEST_F(Placement, TilesUnderTheGhostAreGreyWhenAllowedAndRedWithACrossWhenRefused) {
    TileAt(4, 2).type = Ground::WATER;
    Building* ghost = PickUp(Kind::CANNON_TOWER, 3, 2);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(TileAt(3, 2).sr->color, Tile::kHoverTint);
    EXPECT_FALSE(TileAt(3, 2).refusedMark->activeSelf());

    game->currentTile = &TileAt(4, 2);
    app.Step(kFrame);
    EXPECT_EQ(TileAt(4, 2).sr->color, Tile::kRefusedTint);
    EXPECT_TRUE(TileAt(4, 2).refusedMark->activeSelf());
    EXPECT_EQ(TileAt(3, 2).sr->color, Tile::kNormalTint) << "the tile left behind is white again";

    // A second move, from the refused tile to a free one, shows that the cross is taken off when
    // the ghost leaves.
    game->currentTile = &TileAt(5, 2);
    app.Step(kFrame);
    EXPECT_FALSE(TileAt(4, 2).refusedMark->activeSelf());
    EXPECT_EQ(ghost->sr->color, Building::kGhostTint);
}

// A tile the ghost leaves goes back to the colour it had before, which is green inside the area
// and not the plain one. Both (2, 2) and (2, 1) touch the tree.
TEST_F(Placement, TilesLeftBehindInsideTheGreenAreaTurnGreenAgain) {
    Plant(1, 1, Contents::TREE);
    ASSERT_NE(PickUp(Kind::LUMBER, 2, 2), nullptr);
    game->currentTile = &TileAt(2, 1);
    app.Step(kFrame);
    EXPECT_EQ(TileAt(2, 2).sr->color, Tile::kHighlightTint);
    EXPECT_EQ(TileAt(2, 1).sr->color, Tile::kHoverTint);
}

TEST_F(Placement, ASecondCastleIsRefusedWithoutCharge) {
    Rich();
    ASSERT_NE(Drop(Kind::CASTLE, 1, 1), nullptr);
    EXPECT_TRUE(game->isCastlePlaced);
    // Read after the first castle has been paid for, so the comparison below covers the second
    // drop alone.
    int woods = money->woods, crystals = money->crystals;
    app.RunFor(2);

    EXPECT_EQ(Drop(Kind::CASTLE, 5, 3), nullptr);
    EXPECT_EQ(Message(), "1  Castle is already built");
    EXPECT_EQ(money->woods, woods);
    EXPECT_EQ(money->crystals, crystals);
    // A refused castle must not leave its mark on the tile, or nothing could be built there later.
    EXPECT_EQ(TileAt(5, 3).spec, Contents::NONE);
}

TEST_F(Placement, ARightClickThrowsTheGhostAwayWithoutMessageOrCharge) {
    Plant(1, 1, Contents::TREE);
    ASSERT_NE(PickUp(Kind::LUMBER, 2, 2), nullptr);
    Click(1);
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(game->isBuildingUnderPlacement);
    EXPECT_FALSE(TileAt(0, 0).isHighlighted);
    EXPECT_EQ(TileAt(2, 2).sr->color, Tile::kNormalTint);
    ExpectNothingCharged();
}

// The refusal looks for a blocked tile among those covered, so an empty list holds nothing to
// refuse and the building is placed.
TEST_F(Placement, ADropThatCatchesNoTileIsAccepted) {
    Building* ghost = PickUp(Kind::BARRACK, 2, 2);
    ASSERT_NE(ghost, nullptr);
    ghost->tileOffset = {30, 30};  // far off the grid
    app.Step(kFrame);
    ASSERT_TRUE(ghost->tilesOccupied.empty());
    // The Ref is tested before it is followed, because a refused drop would destroy the ghost and
    // leave the plain pointer dangling.
    engine::Ref<Building> ref(ghost);
    Click();
    EXPECT_TRUE(ref && ref->isPlaced);
}

// The ghost here has no current tile at all, unlike the one above, which had a tile but caught
// none through its offset. Such a click is refused, and the ghost is gone afterwards.
TEST_F(Placement, AGhostThatNeverReachedATileIsNotDroppedOffTheMap) {
    ButtonOf(Kind::BALLISTA_TOWER).OnClick();
    app.Step(kFrame);
    ASSERT_EQ(game->currentTile, nullptr);
    Click();
    EXPECT_TRUE(game->allPlacedBuildings.empty());
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(Message(), "Cannot build here");
    ExpectNothingCharged();
}

// The balance is tested at pick-up and not again at the drop: 150 - 120 leaves 30, and the full
// 100 still comes off, so the balance ends at -70.
TEST_F(Placement, TheDropChargesTheFullPriceEvenIfTheBalanceFellMeanwhile) {
    ASSERT_NE(PickUp(Kind::WIZARD_TOWER, 2, 2), nullptr);
    money->AddWood(-120);
    Click();
    EXPECT_EQ(money->woods, 150 - 120 - 100);
}

TEST_F(Placement, TheClickOnTheBuildButtonDoesNotDropTheBuildingAtOnce) {
    BuildingButton& button = ButtonOf(Kind::BALLISTA_TOWER);
    HudButton("menu button").onClick.AddListener([&] { button.OnClick(); });
    // The tile is free and already current, so if the click that picks up also counted as a drop,
    // the tower would be standing there at once.
    game->currentTile = &TileAt(2, 2);

    engine::Input::MoveMouse({640, 360});
    Click();
    app.Step(kFrame);

    ASSERT_NE(Ghost(), nullptr);
    EXPECT_TRUE(game->allPlacedBuildings.empty());
    engine::Input::MoveMouse({100, 100});  // off the button, over the map
    Click();
    EXPECT_EQ(game->allPlacedBuildings.size(), 1u) << "the next click drops it";
}

// On a touch screen the tap that picks a building up can end in the frame in
// which another finger lifts off the map: that lift is not the drop.
TEST_F(Placement, ABuildingTappedUpStaysInHandWhenAnotherFingerLiftsOnFreeGroundInThatFrame) {
    BuildingButton& button = ButtonOf(Kind::BALLISTA_TOWER);
    HudButton("menu button").onClick.AddListener([&] { button.OnClick(); });
    // A free current tile again, so that the lifting finger would place the tower if its lift were
    // taken for a click on the map.
    game->currentTile = &TileAt(2, 2);
    engine::Input::TouchDown(0, {100, 100});  // over the map
    app.Step(kFrame);
    engine::Input::TouchDown(1, {640, 360});  // on the button
    app.Step(kFrame);

    // Both lifts are reported before a single step and so belong to one frame, the map finger's
    // first. With a step between them the clash would not arise.
    engine::Input::TouchUp(0, {100, 100});
    engine::Input::TouchUp(1, {640, 360});
    app.Step(kFrame);

    ASSERT_NE(Ghost(), nullptr) << "the tap picked the tower up";
    EXPECT_TRUE(game->isBuildingUnderPlacement);
    EXPECT_TRUE(game->allPlacedBuildings.empty());
    ExpectNothingCharged();
}

// The night's dimmed speed-up button as much as a live one: a click on it
// belongs to it, and the picked building neither drops nor is refused.
TEST_F(Placement, AClickOnAHudButtonNeverReachesTheMapBehindIt) {
    auto& button = HudButton("speed-up");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    for (bool dimmed : {true, false}) {
        button.interactable = !dimmed;
        // The pointer leaves the button before the building is picked up and returns for the
        // click, so that in both passes the click is the one thing that happens on the button.
        engine::Input::MoveMouse({100, 100});
        Building* ghost = PickUp(Kind::BALLISTA_TOWER, 2, 2);
        ASSERT_NE(ghost, nullptr);
        engine::Input::MoveMouse({640, 360});
        Click();
        app.Step(kFrame);

        EXPECT_EQ(Ghost(), ghost) << "dimmed " << dimmed << ": still in hand";
        EXPECT_TRUE(game->isBuildingUnderPlacement);
        EXPECT_TRUE(game->allPlacedBuildings.empty());
        EXPECT_EQ(Message(), "");
        ExpectNothingCharged();
        // The building goes back so that the second pass starts with an empty hand; the press and
        // the release each get a frame.
        engine::Input::PressMouse(1);  // right click: put it back
        app.Step(kFrame);
        engine::Input::ReleaseMouse(1);
        app.Step(kFrame);
        ASSERT_EQ(Ghost(), nullptr);
    }
    EXPECT_EQ(clicks, 1) << "only the live button answers";
}

// A ghost must not produce, collide or show its placing effect while it is carried about. All
// three are off before the click, and production and effect are on right after it, without another
// frame.
TEST_F(Placement, PlacingSwitchesOnTheBuildingsBehaviours) {
    Plant(1, 1, Contents::TREE);
    Building* ghost = PickUp(Kind::LUMBER, 2, 2);
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(ghost->GetComponent<ProduceCurrency>()->enabled());
    EXPECT_FALSE(ghost->defaultCollider->enabled());
    EXPECT_FALSE(ghost->placeParticle->activeSelf());
    Click();
    EXPECT_TRUE(ghost->GetComponent<ProduceCurrency>()->enabled());
    EXPECT_TRUE(ghost->placeParticle->activeSelf());
    EXPECT_EQ(ghost->GetComponent<ProduceCurrency>()->productionAmount, 10);
}

}  // namespace
