/*
 * Plays the real game scene, saves it into Prefs, starts the scene again and compares what comes
 * back with what was left. The store opened by the fixture outlives a scene restart, so it is the
 * one link between the two games, and a test can also edit its keys in between to imitate old,
 * damaged or missing data. StartGame has to run before the fixture's game, money and clock
 * pointers are used. Beyond the round trip, the tests cover damaged records, out-of-range levels,
 * the user id, a comma-decimal locale and a save that fails midway.
 */
#include "world/SaveManager.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <locale>
#include <map>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "buildings/FloatText.hpp"
#include "buildings/StatPanel.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "economy/ProduceCurrency.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/TilePlacement.hpp"
#include "support/FullDisk.hpp"
#include "world/MessageHandler.hpp"
#include "world/Tile.hpp"
#include "world/Tutorial.hpp"

namespace {

using Kind = GameManager::BuildingType;
constexpr float kFrame = 1.0f / 60.0f;

struct Spot {
    Kind kind;
    int column;
    int row;
};
// The order matters: buildings are saved in the order they were placed, so the index here is also
// the number in the BUILDING key when all are placed in turn. Tests pick entries by index, such as
// 0 for the castle and 2 for the mine, so add new ones at the end.
constexpr Spot kSeven[] = {
    {Kind::CASTLE, 19, 12},       {Kind::LUMBER, 16, 9},       {Kind::CRYSTAL_MINE, 29, 13},
    {Kind::BALLISTA_TOWER, 22, 14}, {Kind::CANNON_TOWER, 14, 15}, {Kind::WIZARD_TOWER, 24, 9},
    {Kind::BARRACK, 9, 13},
};

// The real game scene, started and restarted as the menu does.
class Saving : public ::testing::Test {
protected:
    // The store is opened here and not in StartGame, so a second StartGame in the same test finds
    // what the first game saved. The tutorial key is set so that the tutorial stays out of the
    // way; the test about the tutorial deletes it again.
    Saving() {
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        engine::SceneManager::Register(0, "Menu", [] {});
        engine::SceneManager::Register(1, "Game", BuildGameScene);
    }

    // Starts the scene and runs its first frames: the load, if any, is done.
    void StartGame() {
        engine::SceneManager::LoadScene("Game");
        app.Step(kFrame);
        app.Step(kFrame);
        // Taken anew on each start, because the managers belong to the scene just loaded.
        // References to buildings or tiles from before a restart must not be used after it; tests
        // copy the values they need first.
        game = GameManager::instance.get();
        money = CurrencyManager::instance.get();
        clock = DayNightManager::instance.get();
    }

    Building& Place(const Spot& spot) {
        Building* placed = TilePlacement::Place(spot.kind, spot.column, spot.row);
        EXPECT_NE(placed, nullptr) << "a free spot";
        return *placed;
    }

    static engine::Transform& Player() { return engine::FindObjectsOfType<PlayerShooter>().front()->transform(); }

    // Keyed by kind, so two games compare equal whatever the order of their buttons.
    std::map<Kind, std::pair<int, int>> Prices() const {
        std::map<Kind, std::pair<int, int>> prices;
        for (const auto& button : game->buildingButtons) prices[button->type] = {button->woodPrice, button->crystalPrice};
        return prices;
    }

    engine::Application app;
    GameManager* game = nullptr;
    CurrencyManager* money = nullptr;
    DayNightManager* clock = nullptr;
};

TEST_F(Saving, FiveBuildingsAfterAnEarlierSaveOfSevenLeaveKeysZeroToFour) {
    StartGame();
    std::vector<Building*> placed;
    for (const Spot& spot : kSeven) placed.push_back(&Place(spot));
    ASSERT_TRUE(SaveManager::instance->Save());
    ASSERT_TRUE(engine::Prefs::HasKey("BUILDING6"));
    placed[5]->DestroyBuilding();
    placed[6]->DestroyBuilding();
    // A frame between destroying and saving lets the two buildings leave the game before the save
    // counts them.
    app.Step(kFrame);
    ASSERT_TRUE(SaveManager::instance->Save());
    // Keys 0 to 4 must exist, while 5 and 6, left by the larger save, must be gone; otherwise the
    // next load would bring the destroyed buildings back.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(engine::Prefs::HasKey("BUILDING" + std::to_string(i)), i < 5) << i;

    StartGame();
    ASSERT_EQ(game->allPlacedBuildings.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(game->allPlacedBuildings[i]->type, kSeven[i].kind);
    EXPECT_TRUE(game->isCastlePlaced);
}

TEST_F(Saving, LevelHealthLookProductionAndTilesComeBack) {
    StartGame();
    Building& castle = Place(kSeven[0]);
    Building& mine = Place(kSeven[2]);
    // Three upgrades take the mine from level 1 to 4, which is the 4 in its record and the look at
    // index 3 after loading.
    for (int i = 1; i < 4; ++i) mine.UpgradeSuccessful();
    mine.health = 87.5f;
    castle.health = 0.1f;  // no short decimal text
    // Position and tiles are copied out now, since the mine itself doesn't survive the restart
    // below.
    const engine::Vec2 minePosition = mine.transform().position();
    std::vector<engine::Vec2> mineTiles;
    for (const auto& tile : mine.tilesOccupied) mineTiles.push_back(tile->transform().position());
    ASSERT_TRUE(SaveManager::instance->Save());
    // The mine was placed second, hence key 1. A record is kind, level, health, x and y, each
    // followed by a bar, including the last.
    EXPECT_EQ(engine::Prefs::GetString("BUILDING1"),
              "CRYSTAL_MINE|4|87.5|" + FloatText::Format(minePosition.x) + "|" + FloatText::Format(minePosition.y) + "|");

    StartGame();
    ASSERT_EQ(game->allPlacedBuildings.size(), 2u);
    // Compared exactly, not within a tolerance: the text written for a float has to read back as
    // the same float.
    EXPECT_EQ(game->allPlacedBuildings[0]->health, 0.1f);
    Building& restored = *game->allPlacedBuildings[1];
    EXPECT_EQ(restored.type, Kind::CRYSTAL_MINE);
    EXPECT_EQ(restored.level, 4);
    EXPECT_EQ(restored.health, 87.5f);
    EXPECT_EQ(restored.transform().position(), minePosition);
    EXPECT_EQ(restored.GetComponent<ProduceCurrency>()->productionAmount, 35);
    EXPECT_TRUE(restored.GetComponent<ProduceCurrency>()->enabled());
    for (std::size_t i = 0; i < restored.levelObjects.size(); ++i)
        EXPECT_EQ(restored.levelObjects[i]->activeSelf(), i == 3) << "look of level " << i + 1;
    ASSERT_EQ(restored.tilesOccupied.size(), mineTiles.size());
    for (std::size_t i = 0; i < mineTiles.size(); ++i) {
        EXPECT_EQ(restored.tilesOccupied[i]->transform().position(), mineTiles[i]);
        EXPECT_EQ(restored.tilesOccupied[i]->spec, GameManager::TileSpecific::BUILDING);
    }
}

// The castle of a continued game is what the player left: its bar, its
// panel and the tutorial all say so, and no step of the tutorial returns.
TEST_F(Saving, AContinuedCastleKeepsItsHealthAndReopensNoTutorialPanel) {
    engine::Prefs::DeleteKey(Tutorial::kTutorialKey);  // the first game of the installation
    StartGame();
    Tutorial::instance->OnClickMoveTutorial();
    Building& castle = Place(kSeven[0]);
    ASSERT_TRUE(Tutorial::instance->resourceTutorial->activeSelf());
    // Taking the maximum less 150 leaves a castle at full health with exactly 150, whatever its
    // maximum is.
    castle.TakeDamage(castle.maxHealth - 150);
    ASSERT_TRUE(SaveManager::instance->Save());

    StartGame();
    Tutorial& tutorial = *Tutorial::instance;
    for (const auto* panel : {&tutorial.moveTutorial, &tutorial.castleTutorial, &tutorial.resourceTutorial,
                              &tutorial.nightTutorial})
        EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name;
    for (const auto& button : tutorial.buildingButtons)
        EXPECT_TRUE(button->GetComponent<engine::ui::Button>()->interactable) << static_cast<int>(button->type);
    ASSERT_EQ(game->allPlacedBuildings.size(), 1u);
    const Building& restored = *game->allPlacedBuildings[0];
    EXPECT_EQ(restored.health, 150);
    EXPECT_FLOAT_EQ(restored.healthBar->fillAmount, 150 / rules::KindOf(rules::BuildingType::CASTLE).fixedHitPoints);
    EXPECT_EQ(restored.statPanel->stat1Current->text, "150");
    EXPECT_EQ(restored.statPanel->stat1Max->text, "/ " + FloatText::Format(rules::KindOf(rules::BuildingType::CASTLE).fixedHitPoints));
}

TEST_F(Saving, TheDawnOfDaySixSavesAndContinueStartsThatMorning) {
    StartGame();
    Place(kSeven[0]);
    // Adds the difference to the starting wood, so the balance is exactly 1234, which the counter
    // later shows shortened as 1.23K.
    money->AddWood(1234 - money->woods);
    clock->dayNum = 5;
    clock->time = 200;
    // The clock was set by hand, so a frame has to run before isNight reflects it. The dawn below
    // must follow a night.
    app.Step(kFrame);
    ASSERT_TRUE(clock->isNight);
    clock->time = 359.99f;
    app.Step(kFrame);  // past 360: the next morning, and the save
    ASSERT_EQ(clock->dayNum, 6);
    EXPECT_EQ(engine::Prefs::GetInt("HAS_SAVE"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("DAYS"), 6);
    EXPECT_EQ(engine::Prefs::GetInt("WOODS"), 1234);

    StartGame();
    EXPECT_EQ(clock->dayNum, 6);
    EXPECT_EQ(clock->dayNumText->text, "Day 6");
    // Not compared with 0, because StartGame has already run two frames and the morning has moved
    // on a little.
    EXPECT_LT(clock->time, 0.1f);
    EXPECT_FALSE(clock->isNight);
    EXPECT_EQ(money->woods, 1234);
    EXPECT_EQ(money->woodText->text, "1.23K");
}

TEST_F(Saving, AfterGameOverTheNextSceneIsANewGame) {
    StartGame();
    Place(kSeven[0]);
    Place(kSeven[1]);
    clock->dayNum = 4;
    ASSERT_TRUE(SaveManager::instance->Save());
    game->GameOver();
    // Game over removes HAS_SAVE but leaves the building records. The empty map after the restart
    // shows that HAS_SAVE alone decides whether they are read.
    EXPECT_FALSE(engine::Prefs::HasKey("HAS_SAVE"));
    EXPECT_TRUE(engine::Prefs::HasKey("BUILDING0"));

    StartGame();
    EXPECT_TRUE(game->allPlacedBuildings.empty());
    EXPECT_FALSE(game->isCastlePlaced);
    EXPECT_EQ(money->woods, CurrencyManager::kStartWoods);
    EXPECT_EQ(money->crystals, CurrencyManager::kStartCrystals);
    EXPECT_EQ(clock->dayNum, 1);
}

TEST_F(Saving, PricesAfterLoadingEqualThoseOfTheSamePlacementsInANewGame) {
    StartGame();
    // The ballista comes twice and the kinds are mixed, so prices are compared after a repeated
    // placement as well as after single ones.
    const Spot placements[] = {kSeven[0], kSeven[1], kSeven[3], {Kind::BALLISTA_TOWER, 22, 10}, kSeven[2]};
    for (const Spot& spot : placements) Place(spot);
    const auto played = Prices();
    ASSERT_TRUE(SaveManager::instance->Save());
    money->AddWood(1000);  // what the balances were when saved is what comes back

    StartGame();
    EXPECT_EQ(Prices(), played);
    EXPECT_EQ(money->woods, engine::Prefs::GetInt("WOODS"));
}

TEST_F(Saving, UpgradeLevelsComeBackWithThePricesAndBonusesTheyGive) {
    StartGame();
    Upgrades& upgrades = *Upgrades::instance;
    // The levels are written straight into the fields, without buying, so the prices and bonuses
    // checked later can only come from the load. All five levels differ, so two keys swapped in
    // saving or loading would show.
    upgrades.atkSpeed.level = 3;
    upgrades.playerDmg.level = 5;
    upgrades.zombieHp.level = 2;
    upgrades.buildingHeal.level = 1;
    upgrades.slow.level = 4;
    ASSERT_TRUE(SaveManager::instance->Save());
    const std::pair<const char*, int> saved[] = {{"UPGRADE_ATKSPEED", 3}, {"UPGRADE_DMG", 5}, {"UPGRADE_HP", 2},
                                                 {"UPGRADE_HEAL", 1},     {"UPGRADE_SLOW", 4}};
    // The fallback of -1 is no valid level, so a key that was never written can't pass for a saved
    // one.
    for (const auto& [key, level] : saved) EXPECT_EQ(engine::Prefs::GetInt(key, -1), level) << key;

    StartGame();
    Upgrades& loaded = *Upgrades::instance;
    struct Expected {
        const UpgradeStuff& upgrade;
        int level;
        float price;
        int bonus;
    };
    const Expected expected[] = {
        {loaded.atkSpeed, 3, 28, 15}, {loaded.playerDmg, 5, 40, 12}, {loaded.zombieHp, 2, 150, 10},
        {loaded.buildingHeal, 1, 70, 4}, {loaded.slow, 4, 220, 12},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.upgrade.level, e.level);
        EXPECT_EQ(e.upgrade.basePrice, e.price) << "level " << e.level;
        EXPECT_EQ(e.upgrade.bonus, e.bonus) << "level " << e.level;
    }
    EXPECT_EQ(loaded.playerDmg.currentValueText->text, "6x");
    EXPECT_EQ(EnemySpawner::instance->enemyHitPointBonus, 10);
    EXPECT_EQ(EnemySpawner::instance->slowBonus, 12);
    EXPECT_EQ(clock->buildingHealBonus, 4);
    // The attack speed bonus of 15 raises the 1.5 shots per second by 15 percent: 1.5 * 1.15 =
    // 1.725 shots, or about 0.58 seconds between them.
    EXPECT_EQ(engine::FindObjectsOfType<PlayerShooter>().front()->FireInterval(), 1 / (1.5f * 1.15f));
}

TEST_F(Saving, UpgradeLevelsThatCannotBeBoughtAreHeldToTheirRange) {
    StartGame();
    ASSERT_TRUE(SaveManager::instance->Save());
    // A valid save is made first and two levels are then overwritten, one above the range and one
    // below. The first has to come back as the highest level that can be bought, the second as 0
    // with no bonus.
    engine::Prefs::SetInt("UPGRADE_HP", 25);  // a reduction past 100 %
    engine::Prefs::SetInt("UPGRADE_SLOW", -3);
    StartGame();
    EXPECT_EQ(Upgrades::instance->zombieHp.level, GameTuning::kZombieHpMaxLevel);
    EXPECT_LT(EnemySpawner::instance->enemyHitPointBonus, 100);
    EXPECT_EQ(Upgrades::instance->slow.level, 0);
    EXPECT_EQ(EnemySpawner::instance->slowBonus, 0);
}

TEST_F(Saving, TheCharacterComesBackWhereItStoodOrAtTheDefaultSpot) {
    StartGame();
    const engine::Vec2 stood{13.0f / 3.0f, -0.1f};  // no short decimal text
    Player().SetPosition(stood);
    ASSERT_TRUE(SaveManager::instance->Save());
    EXPECT_EQ(engine::Prefs::GetFloat("PLAYER_POSX"), stood.x);

    StartGame();
    EXPECT_EQ(Player().position(), stood);
    // A restored position could still be overwritten by the physics body on the next frame, so it
    // is checked again after one.
    app.Step(kFrame);
    EXPECT_EQ(Player().position(), stood) << "the body follows the restored position";

    engine::Prefs::DeleteKey("PLAYER_POSX");
    engine::Prefs::DeleteKey("PLAYER_POSY");
    StartGame();
    EXPECT_EQ(Player().position(), (engine::Vec2{-7, 1}));
}

// Every save writes where the character stands then; a character switched
// off is not in the scene for the save, which keeps the last place written.
TEST_F(Saving, EachSaveWritesTheCharactersPlaceAtThatMoment) {
    StartGame();
    // Fetched once before the loop, because the third step switches the character off and a lookup
    // by type may then not find it.
    engine::Transform& player = Player();
    // The saved field is what the store must hold after the step. In the third row the character
    // moves to 5, 6 while switched off, so 3, -4 stays; the fourth switches it on again and 7, 8
    // is written.
    struct Step {
        engine::Vec2 moveTo;
        bool switchedOn;
        engine::Vec2 saved;
    };
    const Step steps[] = {
        {{1, 2}, true, {1, 2}},
        {{3, -4}, true, {3, -4}},
        {{5, 6}, false, {3, -4}},
        {{7, 8}, true, {7, 8}},
    };
    for (const Step& step : steps) {
        player.gameObject().SetActive(step.switchedOn);
        player.SetPosition(step.moveTo);
        ASSERT_TRUE(SaveManager::instance->Save());
        EXPECT_EQ(engine::Prefs::GetFloat("PLAYER_POSX"), step.saved.x) << step.moveTo.x;
        EXPECT_EQ(engine::Prefs::GetFloat("PLAYER_POSY"), step.saved.y) << step.moveTo.x;
    }
}

TEST_F(Saving, TheUserIdIsDrawnOnceInItsRangeAndKept) {
    StartGame();
    const int first = SaveManager::instance->UserId;
    EXPECT_GE(first, SaveManager::kFirstUserId);
    EXPECT_LE(first, SaveManager::kLastUserId);
    EXPECT_EQ(engine::Prefs::GetInt("USERID"), first);
    // Each start builds a new SaveManager, so an id that stays the same must have come from the
    // store and not from a fresh draw.
    for (int run = 0; run < 3; ++run) {
        StartGame();
        EXPECT_EQ(SaveManager::instance->UserId, first);
    }
    engine::Prefs::SetInt("USERID", 0);  // 0 counts as missing
    StartGame();
    EXPECT_GE(SaveManager::instance->UserId, SaveManager::kFirstUserId);
    EXPECT_EQ(engine::Prefs::GetInt("USERID"), SaveManager::instance->UserId);
}

// The first seed of the engine's generator whose first draw from 10000 to
// 49999 is the given id.
std::uint32_t SeedDrawing(int id) {
    // The upper end of Range is exclusive, hence the + 1. With 40000 possible ids a match takes
    // about 40000 seeds on average, so ten million tries leave ample room. The search leaves the
    // generator used, so the caller has to seed it again.
    for (std::uint32_t seed = 0; seed < 10'000'000; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(10000, 49999 + 1) == id) return seed;
    }
    ADD_FAILURE() << "no seed draws " << id;
    return 0;
}

TEST_F(Saving, BothEndsOfTheUserIdRangeCanBeDrawn) {
    for (int id : {10000, 49999}) {
        const std::uint32_t seed = SeedDrawing(id);
        // A stored id would be kept and nothing drawn, so the key goes first. Seeding comes right
        // before the start, because the id must be the first number drawn from that seed.
        engine::Prefs::DeleteKey("USERID");
        engine::Random::InitState(seed);
        StartGame();
        EXPECT_EQ(SaveManager::instance->UserId, id) << "seed " << seed << ", unless something else drew first";
    }
}

TEST_F(Saving, UnreadableRecordsAreSkippedWithALineEachAndTheRestLoads) {
    StartGame();
    Place(kSeven[0]);
    Place(kSeven[1]);
    ASSERT_TRUE(SaveManager::instance->Save());
    const std::string good0 = engine::Prefs::GetString("BUILDING0");
    const std::string good1 = engine::Prefs::GetString("BUILDING1");
    const std::string bad[] = {
        "DRAGON_LAIR|1|100|1|1|",          // no such kind
        "BALLISTA_TOWER|1|100|3.5|",       // a field missing
        "BALLISTA_TOWER|two|100|3.5|1|",   // not a number
        "BALLISTA_TOWER|1|87,5|3.5|1|",    // a comma where the point belongs
        "BALLISTA_TOWER|1|nan|3.5|1|",     // no finite number
        "",
    };
    // Key 0 keeps the good castle, keys 1 to 6 get the six bad records, and the good lumber record
    // moves from key 1 to key 7. Loading it proves that a bad record is passed over and doesn't
    // end the reading.
    engine::Prefs::SetString("BUILDING1", bad[0]);
    for (std::size_t i = 1; i < std::size(bad); ++i) engine::Prefs::SetString("BUILDING" + std::to_string(i + 1), bad[i]);
    engine::Prefs::SetString("BUILDING" + std::to_string(std::size(bad) + 1), good1);

    engine::LogCapture log;
    StartGame();
    EXPECT_EQ(log.Count("skipped the unreadable record"), static_cast<int>(std::size(bad)));
    ASSERT_EQ(game->allPlacedBuildings.size(), 2u);
    // Writing the loaded buildings out again and comparing the text covers all the fields of a
    // record at once, and shows that the two good ones kept their order.
    EXPECT_EQ(game->allPlacedBuildings[0]->SaveRecord(), good0);
    EXPECT_EQ(game->allPlacedBuildings[1]->SaveRecord(), good1);
}

TEST_F(Saving, KindNamesAreReadIgnoringCase) {
    std::string why;
    // Parsing needs no running scene, so the record is handed over directly. The negative y and
    // the fractions check that signs and decimal points are read too.
    auto record = SaveManager::ParseRecord("cannon_Tower|2|87.5|3.5|-1|", why);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind, Kind::CANNON_TOWER);
    EXPECT_EQ(record->level, 2);
    EXPECT_EQ(record->health, 87.5f);
    EXPECT_EQ(record->position, (engine::Vec2{3.5f, -1}));
}

TEST_F(Saving, ACommaDecimalLocaleWritesAndReadsTheSameRecords) {
    // A null result means the locale is not installed and nothing was changed, so the test can be
    // skipped here. The C++ global locale is set as well, because streams take theirs from it.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!german) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    std::locale::global(std::locale("de_DE.UTF-8"));
    StartGame();
    Building& castle = Place(kSeven[0]);
    castle.health = 87.5f;
    ASSERT_TRUE(SaveManager::instance->Save());
    const std::string record = engine::Prefs::GetString("BUILDING0");
    StartGame();
    // The health is copied out so that the checks run after the classic locale is back. With no
    // building loaded, 0 stands in and fails the comparison instead of an empty list being
    // indexed.
    const float restored = game->allPlacedBuildings.empty() ? 0 : game->allPlacedBuildings[0]->health;
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(record.find("|87.5|"), std::string::npos) << record;
    EXPECT_EQ(restored, 87.5f);
}

TEST_F(Saving, AFailedSaveKeepsThePreviousOneWholeAndTellsThePlayer) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nk_save_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // Replaces the in-memory store with a file, since only a store on disk can run out of space.
    // The new store is empty, so the tutorial key has to be set again. The process id in the
    // folder name keeps parallel runs apart.
    engine::Prefs::Open(dir / "prefs.db");
    engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
    StartGame();
    Place(kSeven[0]);
    ASSERT_TRUE(SaveManager::instance->Save());
    const int woods = engine::Prefs::GetInt("WOODS");
    // Buildings, wood and day all change before the failing save, so any part of it that reached
    // the store would show in the checks below.
    for (int i = 1; i < 7; ++i) Place(kSeven[i]);
    money->AddWood(5000);
    clock->dayNum = 3;
    bool saved = true;
    {
        // The disk counts as full only within this block. The result is kept in a variable and
        // checked outside, where writing works again.
        test_support::FullDisk full;
        saved = SaveManager::instance->Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(MessageHandler::instance->messageText->text, SaveManager::kSaveFailedText);
    // Opened again so that the checks read what is in the file, not values the failed save may
    // have left in memory. One building, the old wood and day 1 must be there, with nothing of the
    // seven buildings or day 3.
    engine::Prefs::Open(dir / "prefs.db");
    EXPECT_TRUE(engine::Prefs::HasKey("BUILDING0"));
    EXPECT_FALSE(engine::Prefs::HasKey("BUILDING1"));
    EXPECT_EQ(engine::Prefs::GetInt("WOODS"), woods);
    EXPECT_EQ(engine::Prefs::GetInt("DAYS"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("HAS_SAVE"), 1);
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
