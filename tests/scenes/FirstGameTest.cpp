// What the screen tells a player of a first game: the castle's health, the
// tips of the tutorial, the losses and attacks of the night and the wave to
// come, through the real game scene.
#include "GameSceneFixture.hpp"

#include <SDL.h>

#include <algorithm>

#include "buildings/Building.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/WavePreview.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TextCache.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/GameTuning.hpp"
#include "world/BuildingAlerts.hpp"
#include "world/CastleHealthBar.hpp"
#include "world/DamageNumbers.hpp"
#include "world/KeyBindings.hpp"
#include "world/MessageHandler.hpp"
#include "world/SpeedUpWatch.hpp"
#include "world/Tile.hpp"
#include "world/TutorialTips.hpp"

namespace {
using scene_test::kFrame;

class FirstGame : public scene_test::GameSceneFixture {
protected:
    static CastleHealthBar& Bar() { return *engine::FindObjectsOfType<CastleHealthBar>().front(); }
    // The installation's first game, its castle placed: the tips' game.
    TutorialTips& StartTheTutorialsGame() {
        engine::Prefs::DeleteKey(Tutorial::kTutorialKey);
        Load();
        Tutorial::instance->OnClickMoveTutorial();
        EXPECT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
        return *engine::FindObjectsOfType<TutorialTips>().front();
    }
    static std::string Figure() { return Bar().figure->text; }
    static float Fill() { return Bar().fill->fillAmount; }
};

TEST_F(FirstGame, TheCastleBarFollowsDamageAndTheDawnRepairAndTurnsUrgentBelowAThird) {
    Load();
    app.Step(kFrame);
    EXPECT_EQ(Figure(), CastleHealthBar::kNoCastleText);
    Building& castle = *BuildWithThePointer(Kind::CASTLE, 19, 12);
    app.Step(kFrame);
    EXPECT_EQ(Figure(), "Castle 500 / 500");
    EXPECT_FLOAT_EQ(Fill(), 1);

    struct Step {
        float damage;
        const char* figure;
        float fill;
        bool urgent;
    };
    const Step steps[] = {
        {100, "Castle 400 / 500", 0.8f, false},
        {233, "Castle 167 / 500", 0.334f, false},  // one third is 166.7
        {0.5f, "Castle 167 / 500", 0.333f, true},  // part of a point still shows as one
        {100, "Castle 67 / 500", 0.133f, true},
    };
    for (const Step& s : steps) {
        castle.TakeDamage(s.damage);
        app.Step(kFrame);
        EXPECT_EQ(Figure(), s.figure);
        EXPECT_NEAR(Fill(), s.fill, 0.001f) << s.figure;
        EXPECT_EQ(Bar().urgent(), s.urgent) << s.figure;
    }
    EXPECT_NE(Bar().fill->color.g, CastleHealthBar::kCalmFill.g) << "urgent red";

    castle.Heal(60);  // a dawn repair of 60 %: 66.5 + 300
    app.Step(kFrame);
    EXPECT_EQ(Figure(), "Castle 367 / 500");
    EXPECT_FALSE(Bar().urgent());
    EXPECT_EQ(Bar().fill->color, CastleHealthBar::kCalmFill);

    castle.TakeDamage(1000);
    app.Step(kFrame);
    EXPECT_EQ(Figure(), "Castle 0 / 500");
    EXPECT_EQ(Fill(), 0);
}

// Each line once, when it first matters, and only in the game the tutorial
// runs in.
TEST_F(FirstGame, TheTutorialTellsOfTowersEssencesAndTheGreatHallWhenEachFirstMatters) {
    TutorialTips& tips = StartTheTutorialsGame();
    DayNightManager& clock = *DayNightManager::instance;
    auto tipShown = [&] { return tips.panel->activeSelf() ? tips.text->text : std::string(); };
    app.Step(kFrame);
    EXPECT_EQ(tipShown(), "");

    clock.time = DayNightManager::kDuskStart + 1;
    app.Step(kFrame);
    EXPECT_EQ(tipShown(), TutorialTips::Text(TutorialTips::Tip::Towers));

    EnemySpawner::instance->destroyedEnemies = 1;
    app.Step(kFrame);
    EXPECT_EQ(tipShown(), TutorialTips::Text(TutorialTips::Tip::Essences));

    money->AddWood(1000);
    money->AddCrystal(1000);
    app.Step(kFrame);
    EXPECT_EQ(tipShown(), TutorialTips::Text(TutorialTips::Tip::GreatHall));
    for (auto tip : {TutorialTips::Tip::Towers, TutorialTips::Tip::Essences, TutorialTips::Tip::GreatHall})
        EXPECT_TRUE(tips.WasShown(tip));
}

// Fast time crosses dusk in a second, so the towers' tip comes ahead of it.
TEST_F(FirstGame, UnderFastTimeTheTowersTipComesAsDuskNears) {
    TutorialTips& tips = StartTheTutorialsGame();
    DayNightManager& clock = *DayNightManager::instance;
    clock.FastenTimeSpeed();
    clock.time = DayNightManager::kDuskStart - SpeedUpWatch::kWarningLead + 1;
    app.Step(kFrame);
    EXPECT_LT(clock.time, DayNightManager::kDuskStart);
    EXPECT_TRUE(tips.WasShown(TutorialTips::Tip::Towers));
}

// The towers' line names the build keys as bound, and it goes at nightfall:
// it asks for towers before night falls, and none can be built by night.
TEST_F(FirstGame, TheTowersTipNamesTheBoundKeysAndGoesWhenNightFalls) {
    ASSERT_FALSE(KeyBindings::Rebind(GameAction::Build4, 0, engine::Key::J));
    TutorialTips& tips = StartTheTutorialsGame();
    DayNightManager& clock = *DayNightManager::instance;
    clock.time = DayNightManager::kDuskStart + 1;
    app.Step(kFrame);
    ASSERT_TRUE(tips.panel->activeSelf());
    EXPECT_EQ(tips.text->text, "Dusk: build towers (keys J, 5, 6) by your buildings before night falls.");

    clock.time = DayNightManager::kNightStart + 1;
    app.Step(kFrame);
    ASSERT_TRUE(clock.isNight);
    app.Step(kFrame);
    EXPECT_FALSE(tips.panel->activeSelf());
    KeyBindings::ResetToDefaults();
}

// The top bar's hint follows the bindings; its "1…8" range holds only while
// the build keys run in a row.
TEST_F(FirstGame, TheTopBarHintDropsTheBuildRangeOnceABuildKeyIsRebound) {
    Load();
    auto* hint = engine::GameObject::Find("Hud")->transform().Find("TopBar/Hint")->gameObject()
                     .GetComponent<engine::ui::Text>();
    app.Step(kFrame);
    EXPECT_EQ(hint->text, "Esc: pause  M: mute  1…8: build  N: upgrades");

    ASSERT_FALSE(KeyBindings::Rebind(GameAction::Build4, 0, engine::Key::J));
    ASSERT_FALSE(KeyBindings::Rebind(GameAction::Pause, 0, engine::Key::P));
    app.Step(kFrame);
    EXPECT_EQ(hint->text, "P: pause  M: mute  N: upgrades");
    KeyBindings::ResetToDefaults();
}

TEST_F(FirstGame, ALaterGameHasNoTips) {
    Load();
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    DayNightManager::instance->time = DayNightManager::kDuskStart + 1;
    money->AddWood(1000);
    money->AddCrystal(1000);
    app.Step(kFrame);
    EXPECT_FALSE(engine::GameObject::Find("TutorialPanels")->transform().Find("TipTutorial")->gameObject().activeSelf());
}

// Fast time shows the day it has left, warns once of a purse left unspent
// as dusk nears, and says why it stops at nightfall.
TEST_F(FirstGame, FastTimeShowsTheDayLeftWarnsOfUnspentMeansAndSaysWhyItEnds) {
    Load();
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    DayNightManager& clock = *DayNightManager::instance;
    SpeedUpWatch& watch = *engine::FindObjectsOfType<SpeedUpWatch>().front();
    auto message = [] { return MessageHandler::instance->messageText->text; };
    app.Step(kFrame);
    EXPECT_FALSE(watch.fastLabel->activeInHierarchy());
    EXPECT_FALSE(watch.dayLeftRing->gameObject().activeInHierarchy());

    clock.FastenTimeSpeed();
    clock.time = 90;
    app.Step(kFrame);
    EXPECT_TRUE(watch.fastLabel->activeInHierarchy());
    ASSERT_TRUE(watch.dayLeftRing->gameObject().activeInHierarchy());
    EXPECT_NEAR(watch.dayLeftRing->fillAmount, 0.5f, 0.01f);

    ASSERT_TRUE(SpeedUpWatch::CanStillBuild());
    MessageHandler::Show("", 0.1f, engine::Color::White());
    while (clock.time < DayNightManager::kDuskStart - SpeedUpWatch::kWarningLead) app.Step(kFrame);
    EXPECT_EQ(message(), SpeedUpWatch::kUnspentText);
    MessageHandler::Show("", 0.1f, engine::Color::White());
    app.RunFrames(5, kFrame);
    EXPECT_EQ(message(), "") << "one warning";

    while (!clock.isNight) app.Step(kFrame);
    EXPECT_EQ(message(), SpeedUpWatch::kNightfallText);
    EXPECT_FALSE(watch.fastLabel->activeInHierarchy());
}

TEST_F(FirstGame, APurseThatPaysForNothingGetsNoWarning) {
    Load();
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    money->AddWood(-money->woods);
    DayNightManager& clock = *DayNightManager::instance;
    clock.FastenTimeSpeed();
    clock.time = DayNightManager::kDuskStart - SpeedUpWatch::kWarningLead - 1;
    app.RunFrames(10, kFrame);
    EXPECT_NE(MessageHandler::instance->messageText->text, SpeedUpWatch::kUnspentText);
}

// What the panel said at dusk is what the night then released, kind by
// kind and side by side, and the marks stand on the points it came from.
TEST_F(FirstGame, TheWavePreviewTellsOfTheWaveTheNightReleases) {
    Load();
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    WavePreview& preview = *engine::FindObjectsOfType<WavePreview>().front();
    EnemySpawner& spawner = *EnemySpawner::instance;
    DayNightManager& clock = *DayNightManager::instance;
    clock.dayNum = 4;  // three kinds
    engine::Random::InitState(7);
    EXPECT_FALSE(preview.panel->activeSelf());
    clock.time = DayNightManager::kDuskStart + 1;
    app.Step(kFrame);
    ASSERT_TRUE(preview.panel->activeSelf());
    const std::string kinds = preview.kindsText->text;
    const std::string sides = preview.sidesText->text;

    std::vector<PlannedSpawn> released;
    std::vector<const Enemy*> seen;
    while (!clock.isNight || released.size() < static_cast<std::size_t>(EnemySpawner::WaveSize(4))) {
        app.Step(kFrame);
        ASSERT_LT(clock.time, DayNightManager::kDawnStart) << "the whole wave comes before dawn";
        for (const auto& enemy : spawner.enemies) {
            if (!enemy || std::find(seen.begin(), seen.end(), enemy.get()) != seen.end()) continue;
            seen.push_back(enemy.get());
            std::size_t point = 0;
            while (spawner.spawnPoints[point].get() != enemy->transform().parent()) ++point;
            std::size_t kind = 0;
            while (enemy->gameObject().name.find(preview.kindNames[kind]) == std::string::npos) ++kind;
            released.push_back({kind, point});
        }
        EXPECT_TRUE(preview.panel->activeSelf()) << "all night";
    }
    EXPECT_EQ(kinds, WavePreview::KindsLine(released, preview.kindNames));
    EXPECT_EQ(sides, preview.SidesLine(released));
    EXPECT_NE(kinds.find("Wolf"), std::string::npos) << kinds;
    for (std::size_t i = 0; i < preview.marks.size(); ++i) {
        bool used = std::any_of(released.begin(), released.end(), [i](const PlannedSpawn& s) { return s.point == i; });
        EXPECT_EQ(preview.marks[i]->activeSelf(), used) << "point " << i;
    }
}

TEST(WavePreviewSides, APointLiesOnTheSideItIsFarthestTowards) {
    const engine::Vec2 centre{19.5f, 11.5f};
    const engine::Vec2 half{20, 12};
    const std::pair<engine::Vec2, const char*> cases[] = {
        {{20, 23}, "North"}, {{39, 12}, "East"}, {{20, 1}, "South"}, {{0.5f, 12}, "West"},
        {{31, 22.6f}, "North"}, {{39.2f, 18}, "East"}, {{8, 22.6f}, "North"}, {{0.5f, 6}, "West"},
    };
    for (const auto& [point, side] : cases) EXPECT_STREQ(WavePreview::SideOf(point, centre, half), side);
}

// A building brought down at night says so by name and leaves a ruin mark
// on each of its tiles until the next dawn; a blow that leaves it standing
// makes it blink.
TEST_F(FirstGame, ALostBuildingIsNamedAndItsTilesMarkedUntilDawn) {
    Load();
    money->AddWood(1000);
    money->AddCrystal(1000);
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    Building& mill = *BuildWithThePointer(Kind::LUMBER, 16, 9);
    Building& barrack = *BuildWithThePointer(Kind::BARRACK, 24, 15);
    DayNightManager& clock = *DayNightManager::instance;
    clock.time = DayNightManager::kNightStart + 1;
    app.Step(kFrame);
    ASSERT_TRUE(clock.isNight);

    barrack.TakeDamage(1);
    EXPECT_EQ(barrack.hitFlash->currentState(), "Flash");
    std::vector<engine::Vec2> tiles;
    for (const auto& tile : mill.tilesOccupied) tiles.push_back(tile->transform().position());
    mill.TakeDamage(mill.health);
    app.Step(kFrame);
    EXPECT_EQ(MessageHandler::instance->messageText->text, "Lumber mill destroyed");
    const auto& ruins = BuildingAlerts::instance->ruins();
    ASSERT_EQ(ruins.size(), tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(ruins[i]->transform().position(), tiles[i]);

    clock.time = DayNightManager::kDayLength - 0.01f;
    app.Step(kFrame);  // another morning
    app.Step(kFrame);
    EXPECT_TRUE(BuildingAlerts::instance->ruins().empty());
}

// Blows on a building the view does not show bring a marker to the edge on
// its side, for as long as they go on; blows in view bring none.
TEST_F(FirstGame, ABuildingStruckOutOfViewGetsAMarkerAtTheEdgeOnItsSide) {
    Load();
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    Building& mine = *BuildWithThePointer(Kind::CRYSTAL_MINE, 36, 15);
    engine::Camera::main()->orthographicSize = 6;  // zoomed in on the castle
    app.Step(kFrame);
    const auto& markers = BuildingAlerts::instance->markers;
    auto shown = [&] {
        return std::count_if(markers.begin(), markers.end(), [](const auto& m) { return m->gameObject().activeSelf(); });
    };
    ASSERT_GT(ScreenOf(mine.transform().position()).x, 1280) << "out of view";

    mine.TakeDamage(1);
    app.Step(kFrame);
    ASSERT_EQ(shown(), 1);
    const engine::Rect marker = markers[0]->ScreenRect();
    EXPECT_GT(marker.x, 1280 - 100) << "on the right edge";
    EXPECT_LE(marker.x + marker.w, 1280);
    EXPECT_GT(marker.y, GameTuning::kTopBarHeight);

    app.RunFor(BuildingAlerts::kStrikeSeconds + 0.1f, kFrame);
    EXPECT_EQ(shown(), 0) << "the blows stopped";

    GameManager::instance->castleTransform->gameObject().GetComponent<Building>()->TakeDamage(1);
    app.Step(kFrame);
    EXPECT_EQ(shown(), 0) << "the castle is in view";
}

TEST(BuildingAlertsEdge, AMarkerGoesWhereTheLineFromTheCentreLeavesTheBox) {
    const engine::Rect box{0, 0, 100, 50};
    EXPECT_FALSE(BuildingAlerts::EdgePoint({60, 30}, box));
    EXPECT_EQ(*BuildingAlerts::EdgePoint({250, 25}, box), (engine::Vec2{100, 25}));
    EXPECT_EQ(*BuildingAlerts::EdgePoint({50, -75}, box), (engine::Vec2{50, 0}));
    EXPECT_EQ(*BuildingAlerts::EdgePoint({150, 125}, box), (engine::Vec2{75, 50}));
}

// Damage at night rises as a number over its enemy, blows close together
// adding up; the pause panel turns them off, and the choice is kept.
TEST_F(FirstGame, DamageNumbersRiseAtNightAndThePausePanelTurnsThemOff) {
    Load();
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    DayNightManager::instance->time = DayNightManager::kNightStart + 1;
    app.Step(kFrame);
    auto& enemy = *engine::Prefab::Instantiate(EnemySpawner::instance->enemyTypes[0].prefab, engine::Vec2{19, 15})
                       .GetComponent<Enemy>();
    enemy.hp = 1000;
    app.Step(kFrame);
    const auto& labels = DamageNumbers::instance->labels;
    auto shownTexts = [&] {
        std::vector<std::string> texts;
        for (const auto& l : labels)
            if (l->gameObject().activeSelf()) texts.push_back(l->text);
        return texts;
    };
    enemy.TakeDamage(4);
    enemy.TakeDamage(2.5f);
    app.Step(kFrame);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"7"});
    app.RunFor(DamageNumbers::kLifetime + 0.1f, kFrame);
    EXPECT_TRUE(shownTexts().empty());

    GameManager::instance->PauseMenu();
    auto& toggle = GameManager::instance->pauseMenu->transform().Find("Dialog/DamageNumbers")->gameObject();
    EXPECT_EQ(toggle.GetComponentInChildren<engine::ui::Text>()->text, "Damage numbers: on");
    ClickAt(ScreenOf(toggle));
    EXPECT_EQ(toggle.GetComponentInChildren<engine::ui::Text>()->text, "Damage numbers: off");
    EXPECT_EQ(engine::Prefs::GetInt(DamageNumbers::kPrefKey, -1), 0);
    GameManager::instance->Resume();
    enemy.TakeDamage(3);
    app.Step(kFrame);
    EXPECT_TRUE(shownTexts().empty());
}

}  // namespace

// Each first-run panel's text, wrapped as the renderer wraps it, fits its
// box, and the box stays clear of the panel's button.
TEST_F(FirstGame, TheFirstRunTextsFitTheirPanelsAboveTheirButtons) {
    engine::Prefs::DeleteKey(Tutorial::kTutorialKey);
    Load();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::TextCache texts(renderer);
        Tutorial& tutorial = *Tutorial::instance;
        for (const auto& panel :
             {tutorial.moveTutorial, tutorial.castleTutorial, tutorial.resourceTutorial, tutorial.nightTutorial}) {
            panel->SetActive(true);
            app.Step(kFrame);
            auto* label = panel->transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>();
            auto* box = label->gameObject().GetComponent<engine::ui::RectTransform>();
            const engine::Rect rect = box->ScreenRect();
            const int pixels = static_cast<int>(label->fontSize * box->canvas()->scaleFactor() + 0.5f);
            auto lines = texts.Lines(label->text, pixels, label->bold, static_cast<int>(rect.w));
            EXPECT_LE(static_cast<float>(lines.size()) * texts.LineHeight(pixels, label->bold), rect.h)
                << label->text;
            if (engine::Transform* action = panel->transform().Find("Action")) {
                const engine::Rect button = action->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
                EXPECT_LE(rect.y + rect.h, button.y) << label->text;
            }
            panel->SetActive(false);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The message line, at every window and interface size: each of its
// sentences fits its band, and the band stays clear of the first-run panels
// and their tips beneath it, of the night's kill count and of the castle's
// bar at its right.
TEST_F(FirstGame, TheMessageLineFitsItsSentencesClearOfTheFirstRunPanels) {
    const std::string longest[] = {SpeedUpWatch::kUnspentText, "You need to build a Great Hall first",
                                   "Cannot build during the night", "No web browser to open the card's payment page",
                                   "Saving is off: this game will not be kept", "Night 1000000: 9999 enemies"};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    AtEveryWindowSize([&] {
        engine::Prefs::DeleteKey(Tutorial::kTutorialKey);
        Load();
        app.Step(kFrame);
        auto* label = MessageHandler::instance->messageText.get();
        auto* band = label->GetComponent<engine::ui::RectTransform>();
        const engine::Rect line = band->ScreenRect();
        {
            engine::TextCache texts(renderer);
            const int pixels = static_cast<int>(label->fontSize * band->canvas()->scaleFactor() + 0.5f);
            for (const std::string& text : longest) {
                const auto lines = texts.Lines(text, pixels, label->bold, static_cast<int>(line.w));
                EXPECT_LE(static_cast<float>(lines.size()) * texts.LineHeight(pixels, label->bold), line.h) << text;
            }
        }
        Tutorial& tutorial = *Tutorial::instance;
        const engine::GameObject* clear[] = {tutorial.moveTutorial.get(), tutorial.castleTutorial.get(),
                                             tutorial.resourceTutorial.get(), tutorial.nightTutorial.get(),
                                             engine::FindObjectsOfType<TutorialTips>().front()->panel.get(),
                                             &EnemySpawner::instance->enemyCount->gameObject(),
                                             &Bar().gameObject()};
        for (const engine::GameObject* other : clear) {
            ASSERT_NE(other, nullptr);
            const engine::Rect r = other->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            const bool apart = r.x >= line.x + line.w || line.x >= r.x + r.w || r.y >= line.y + line.h ||
                               line.y >= r.y + r.h;
            EXPECT_TRUE(apart) << other->name;
        }
    });
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The build keys answer while the welcome is up; a castle placed by key
// closes the welcome with the castle's panel, so that neither is left asking
// for what is done.
TEST_F(FirstGame, ACastlePlacedByKeyDuringTheWelcomeClosesIt) {
    engine::Prefs::DeleteKey(Tutorial::kTutorialKey);
    Load();
    Tutorial& tutorial = *Tutorial::instance;
    ASSERT_TRUE(tutorial.moveTutorial->activeSelf());
    engine::Input::PressKey(engine::Key::Num1);
    app.Step(kFrame);
    engine::Input::ReleaseKey(engine::Key::Num1);
    app.Step(kFrame);
    ClickAt(ScreenOf(MapLayout::Island().WorldPosition(19, 12)));
    EXPECT_FALSE(tutorial.moveTutorial->activeSelf());
    EXPECT_FALSE(tutorial.castleTutorial->activeSelf());
    EXPECT_TRUE(tutorial.resourceTutorial->activeSelf());
}
