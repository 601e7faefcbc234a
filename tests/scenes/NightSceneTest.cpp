/*
 * Loads the game scene for each test and checks the night half of the game: where enemies come
 * from, how their kinds differ, how towers react, and how strong a defence must be. The fixture
 * keeps references to the clock and the spawner, and tests move time by writing clock->time just
 * short of nightfall and then stepping the application, so the change to night happens inside the
 * game's own update. Buildings go through TilePlacement. The balance tests build on the same
 * fixture with a fixed random seed and ask only whether the castle is still standing.
 */
#include "GameSceneFixture.hpp"

#include <set>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/ShooterBuilding.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/MapLayout.hpp"
#include "scenes/TilePlacement.hpp"
#include "world/GameManager.hpp"
#include "world/Tile.hpp"
#include "world/Tutorial.hpp"

namespace {
using Kind = GameManager::BuildingType;
using scene_test::kFrame;

class NightScene : public scene_test::GameSceneFixture {
protected:
    NightScene() {
        Load();
        clock = DayNightManager::instance;
        spawner = EnemySpawner::instance;
    }

    Building* Place(Kind kind, int column, int row) { return TilePlacement::Place(kind, column, row); }

    engine::Ref<DayNightManager> clock;
    engine::Ref<EnemySpawner> spawner;
};

TEST_F(NightScene, EverySpawnPointLiesOnOpenWaterWhereNoBuildingCanStand) {
    ASSERT_GE(spawner->spawnPoints.size(), 8u);
    const MapLayout& map = MapLayout::Island();
    for (const auto& point : spawner->spawnPoints) {
        engine::Vec2 at = point->position();
        // World y grows upward while rows count the other way, so y = 0 falls on the last row,
        // height - 1. Rounding to the nearest integer picks the tile whose centre is closest, so x
        // = 3.6 belongs to column 4.
        int column = static_cast<int>(std::lround(at.x)), row = map.height() - 1 - static_cast<int>(std::lround(at.y));
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        // Points may lie outside the grid, where there is no tile to check; the ones inside it
        // must be on water.
        if (map.Contains(column, row)) {
            EXPECT_EQ(map.At(column, row).ground, GameManager::TileType::WATER);
        }
    }
}

TEST_F(NightScene, FiveOrMoreKindsDifferInSizeAndOutlineAndJoinInTableOrder) {
    ASSERT_GE(spawner->enemyTypes.size(), 5u);
    std::set<float> radii;
    std::set<std::pair<float, float>> outlines;
    std::int32_t start = 0;
    for (const EnemyType& type : spawner->enemyTypes) {
        SCOPED_TRACE(type.prefab);
        // Each start has to equal the sum of the chances before it, so the ranges join without gap
        // or overlap. Chances of 5, 3 and 2 would need starts of 0, 5 and 8.
        EXPECT_EQ(type.start, start);
        start += type.chance;
        auto& object = engine::Prefab::Instantiate(type.prefab, engine::Vec2{-30, -30});
        EXPECT_EQ(object.tag, "Enemy");
        radii.insert(object.GetComponent<engine::CircleCollider2D>()->radius);
        auto* body = object.GetComponent<Enemy>()->skinTransform->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(body, nullptr);
        // The colour is reduced to the sum of its channels, so pure red and pure green both count
        // as 1. Two kinds that share a width therefore need different sums, not merely different
        // hues.
        outlines.insert({body->outlineWidth, body->outline.r + body->outline.g + body->outline.b});
        EXPECT_FALSE(object.GetComponent<Enemy>()->deathPrefabs.empty());
        engine::Destroy(object);
    }
    // A set drops equal values, so matching sizes mean that no two kinds share a radius.
    EXPECT_EQ(radii.size(), spawner->enemyTypes.size());
    EXPECT_EQ(outlines.size(), spawner->enemyTypes.size());
}

TEST_F(NightScene, AtNightfallTheCountShowsAndTowersTurnTowardsTheFirstEnemies) {
    Place(Kind::CASTLE, 19, 12);
    Building* ballista = Place(Kind::BALLISTA_TOWER, 4, 12);  // by the west shore, near two spawn points
    auto* shooter = ballista->GetComponent<ShooterBuilding>();
    ASSERT_TRUE(shooter->enabled());
    EXPECT_FALSE(spawner->enemyCount->gameObject().activeInHierarchy());
    clock->time = DayNightManager::kNightStart - 0.1f;
    // Runs at most 1200 frames and stops at the first target, so the aim below is measured while
    // that target is still held.
    for (int frame = 0; frame < 60 * 20 && !shooter->target; ++frame) app.Step(kFrame);
    EXPECT_TRUE(clock->isNight);
    EXPECT_TRUE(spawner->enemyCount->gameObject().activeInHierarchy());
    EXPECT_GT(clock->fogImage->color.a, 0.9f);
    ASSERT_TRUE(shooter->target);
    engine::Vec2 aim = shooter->firePoint->transform().up();
    engine::Vec2 towards = (shooter->target->transform().position() - ballista->transform().position()).Normalized();
    // For unit vectors a dot product above 0.99 means the two directions are within about 8
    // degrees of each other.
    EXPECT_GT(engine::Vec2::Dot(aim, towards), 0.99f);
}

TEST_F(NightScene, ATowersRangeRingShowsWhileItsGhostIsPlacedAndWhileItIsSelected) {
    BuildingButton* button = game->GetBuildingButton(Kind::CANNON_TOWER);
    auto* ghost = engine::Prefab::Instantiate(button->buildingPrefab).GetComponent<Building>();
    ghost->Init();
    auto* shooter = ghost->GetComponent<ShooterBuilding>();
    ASSERT_TRUE(shooter->radiusTransform->activeSelf());
    auto* ring = shooter->radiusTransform->GetComponent<engine::SpriteRenderer>();
    // The sprite's own size times its accumulated scale gives world units: size 2 at scale 3 is 6
    // wide, which fits a range radius of 3.
    float diameter = ring->size.x * shooter->radiusTransform->transform().lossyScale().x;
    EXPECT_NEAR(diameter, 2 * shooter->rangeRadius, 1e-4f) << "the ring shows the reach in world units";
    // The ghost is moved first, so the tile search and the placement that follow work from its
    // final position.
    ghost->transform().SetPosition(MapLayout::Island().WorldPosition(20, 16));
    ghost->SearchOccupiedTiles();
    ghost->PlaceBuilding();
    EXPECT_FALSE(shooter->radiusTransform->activeSelf());
    ghost->SetStatsPanel();
    shooter->OnClick();
    EXPECT_TRUE(shooter->radiusTransform->activeSelf());
    ghost->Deselect();
    EXPECT_FALSE(shooter->radiusTransform->activeSelf());
    EXPECT_EQ(shooter->damage, 4) << "the level table's damage reaches the tower";
}

// The defence a player has who followed the tutorial: the castle, the two
// resource buildings and a pair of ballistas beside the castle.
class Balance : public NightScene {
protected:
    void TutorialDefence() {
        // Kept in a Ref because SurvivesNight reads it as a bool to learn whether the castle still
        // exists.
        castle = Place(Kind::CASTLE, 19, 12);
        ASSERT_TRUE(castle);
        ASSERT_TRUE(Place(Kind::LUMBER, 16, 9));
        ASSERT_TRUE(Place(Kind::CRYSTAL_MINE, 29, 13));
        ASSERT_TRUE(Place(Kind::BALLISTA_TOWER, 17, 12));
        ASSERT_TRUE(Place(Kind::BALLISTA_TOWER, 22, 12));
    }

    // Runs the night of day until dawn or until the castle falls; true when it stands.
    bool SurvivesNight(std::int32_t day) {
        clock->dayNum = day;
        clock->time = DayNightManager::kNightStart - 0.5f;
        // The clock starts just before nightfall, when isNight is still false. Without this flag
        // the loop would take that moment for dawn and stop on its first frame.
        bool started = false;
        // The cap is 12000 steps of 1/30, or 400 simulated seconds. If the castle has already
        // fallen, the loop is skipped and the result is false at once.
        for (int frame = 0; frame < 30 * 400 && castle; ++frame) {
            app.Step(1.0f / 30);
            started = started || clock->isNight;
            if (started && !clock->isNight) break;
        }
        return static_cast<bool>(castle);
    }

    engine::Ref<Building> castle;
};

TEST_F(Balance, TheTutorialDefenceHoldsTheFirstThreeNights) {
    // Seeding before the defence is built and the nights are run makes their random rolls repeat
    // from run to run.
    engine::Random::InitState(11);
    TutorialDefence();
    // Nothing is rebuilt between the nights, so each one starts with whatever the night before has
    // left.
    for (std::int32_t day = 1; day <= 3; ++day) EXPECT_TRUE(SurvivesNight(day)) << "night " << day;
}

TEST_F(Balance, TheTenthNightOverrunsTheTutorialDefence) {
    engine::Random::InitState(11);
    TutorialDefence();
    EXPECT_FALSE(SurvivesNight(10));
}

}  // namespace
