/*
 * Plays the loaded game scene through pointer and keys, then compares objects, texts and on-screen
 * rectangles with what a player should see. Every test calls Load itself, because that builds the
 * scene and fills `game` and `money`; changes to stored prefs or window size have to come before
 * it. State is reached through the singletons' `instance` and by object name, and moves on only
 * when the app is stepped, so an input is followed by frames before its effect is read. Layout
 * tests work in window pixels, using the rectangle helpers at the top, and some repeat a fresh
 * Load at several window sizes.
 */
#include "GameSceneFixture.hpp"

#include <algorithm>
#include <set>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "buildings/StatPanel.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/BuildingTemplates.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/MapLayout.hpp"
#include "world/GameManager.hpp"
#include "world/GameSounds.hpp"
#include "world/MessageHandler.hpp"
#include "world/Tile.hpp"
#include "world/SpeedButtonLook.hpp"
#include "world/Tutorial.hpp"

namespace {
using Kind = GameManager::BuildingType;
using Ground = GameManager::TileType;
using Contents = GameManager::TileSpecific;
using scene_test::kFrame;

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 0 to 10 and one starting at x 10 give false. A rectangle of zero width strictly inside another
// still counts as overlapping.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Edges may touch: a panel flush with the window border is still inside it.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// How far a point lies outside a rectangle, along the nearer axis.
float Gap(const engine::Rect& r, engine::Vec2 p) {
    // At most one of the first two terms is positive, and the 0 covers a point within the span.
    // For a rectangle from x 100 to 150 and a point at x 170 the terms are -70, 20 and 0, giving
    // 20.
    const float dx = std::max({r.x - p.x, p.x - (r.x + r.w), 0.0f});
    const float dy = std::max({r.y - p.y, p.y - (r.y + r.h), 0.0f});
    // The larger axis distance decides: 20 off sideways and 5 off vertically gives 20. A result of
    // 0 means the point is in or on the rectangle.
    return std::max(dx, dy);
}

// Adds tile lookup by grid cell to the shared fixture; both helpers search the live scene on every
// call, so they need a Load first.
class GameScene : public scene_test::GameSceneFixture {
protected:
    std::vector<Tile*> Tiles() const { return engine::FindObjectsOfType<Tile>(); }
    // Scans all tiles for the one standing at the cell's world position. It gives null when none
    // does, and the tests dereference the result unchecked, so they must name cells that lie on
    // the map.
    Tile* TileAt(int column, int row) const {
        engine::Vec2 at = MapLayout::Island().WorldPosition(column, row);
        for (Tile* t : Tiles())
            if (t->transform().position() == at) return t;
        return nullptr;
    }
};

TEST_F(GameScene, TheMapHasEveryGroundKindAndLinksNeighboursFromTheGrid) {
    Load();
    const MapLayout& map = MapLayout::Island();
    // One tile object per cell, 40 * 24 = 960 on this map.
    ASSERT_EQ(Tiles().size(), static_cast<std::size_t>(map.width() * map.height()));
    EXPECT_EQ(map.width(), 40);
    EXPECT_EQ(map.height(), 24);
    std::set<Ground> grounds;
    std::set<Contents> contents;
    for (Tile* t : Tiles()) {
        grounds.insert(t->type);
        contents.insert(t->spec);
    }
    EXPECT_EQ(grounds.size(), 7u);
    // BUILDING is missing from the set because nothing has been placed yet.
    EXPECT_EQ(contents, (std::set<Contents>{Contents::NONE, Contents::TREE, Contents::STONE, Contents::GEM}));
    // Diagonals count as neighbours, so a corner tile has 3, a tile on the border row has 5 and an
    // inner one has the full 8.
    EXPECT_EQ(TileAt(0, 0)->neighbours.size(), 3u);
    EXPECT_EQ(TileAt(10, 0)->neighbours.size(), 5u);
    EXPECT_EQ(TileAt(10, 10)->neighbours.size(), 8u);
    // With tiles one unit apart a diagonal neighbour is about 1.41 away and a tile two cells off
    // is 2 away, so 1.5 lets in the first and keeps out the second.
    for (const auto& n : TileAt(10, 10)->neighbours)
        EXPECT_LE(engine::Vec2::Distance(n->transform().position(), TileAt(10, 10)->transform().position()), 1.5f);
    // Checked before the loops below, which would pass without testing anything on an empty list.
    EXPECT_FALSE(game->treeTiles.empty());
    EXPECT_FALSE(game->gemTiles.empty());
    for (const auto& t : game->treeTiles) EXPECT_EQ(t->spec, Contents::TREE);
    for (const auto& t : game->gemTiles) EXPECT_EQ(t->spec, Contents::GEM);
}

TEST_F(GameScene, TheBuildMenuHasAButtonPerKindWithPricesAndTheKeysOneToEight) {
    Load();
    // An assertion rather than an expectation, since the loop indexes the list and must not run on
    // a short one.
    ASSERT_EQ(game->buildingButtons.size(), 8u);
    for (int k = 0; k < rules::kBuildingTypeCount; ++k) {
        const BuildingButton& button = *game->buildingButtons[static_cast<std::size_t>(k)];
        // A button's place in the list is the number of its kind, so reordering either the buttons
        // or the enum breaks this.
        EXPECT_EQ(button.type, static_cast<Kind>(k));
        EXPECT_EQ(button.quickAction, KeyBindings::QuickAction(static_cast<Kind>(k)));
        EXPECT_EQ(button.woodPriceText->text, std::to_string(button.woodPrice));
        EXPECT_TRUE(engine::Prefab::Exists(button.buildingPrefab));
    }
    EXPECT_EQ(Tutorial::instance->buildingButtons.front()->type, Kind::CASTLE);
    EXPECT_EQ(money->woodText->text, "150");
    EXPECT_EQ(DayNightManager::instance->dayNumText->text, "DAY 1");
}

TEST_F(GameScene, ANewPlayerAffordsCastleMillAndMineAtOnceAndATowerOnDayOne) {
    Load();
    // A refused placement yields null and ends the test here. All three are paid for from the
    // starting stock, with no resources added by the test.
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    ASSERT_NE(BuildWithThePointer(Kind::LUMBER, 16, 9), nullptr);
    ASSERT_NE(BuildWithThePointer(Kind::CRYSTAL_MINE, 29, 13), nullptr);
    EXPECT_GE(money->woods, 0);
    EXPECT_GE(money->crystals, 0);

    // Quarter-second steps reach nightfall in far fewer updates than single frames would. The loop
    // has no limit of its own, so it relies on the clock running.
    auto* clock = DayNightManager::instance.get();
    while (!clock->isNight) app.Step(0.25f);
    const BuildingButton& ballista = *game->GetBuildingButton(Kind::BALLISTA_TOWER);
    EXPECT_GE(money->woods, ballista.woodPrice) << "a first tower is affordable before the first night";
    EXPECT_GE(money->crystals, ballista.crystalPrice);
}

// Under fast time a ring grows round the day dial; it keeps clear of the
// Shop button beside it at every window and interface size.
TEST_F(GameScene, TheFastTimeRingKeepsClearOfTheShopButton) {
    // The scene is loaded again inside the check, after the new size is set, so objects have to be
    // looked up afresh on every round.
    AtEveryWindowSize([this] {
        Load();
        app.Step(kFrame);
        // GoogleTest's ASSERT macros only work in functions returning void, so a missing path is
        // recorded with EXPECT_NE and an empty rectangle is returned in place of dereferencing
        // null.
        auto rectOf = [](const char* path) {
            const engine::Transform* found = engine::GameObject::Find("Hud")->transform().Find(path);
            EXPECT_NE(found, nullptr) << path;
            return found ? found->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect() : engine::Rect{};
        };
        const engine::Rect ring = rectOf("TopBar/DayDial/DayLeft");
        const engine::Rect shop = rectOf("ShopButton");
        // Measures from the Shop button's right edge to the ring's left edge. A button ending at
        // 96 with a ring starting at 100 just passes; an overlap gives a negative number.
        EXPECT_GE(ring.x - (shop.x + shop.w), 4) << "pixels between the Shop button and the ring";
    });
}

// Nothing can be built at night: the build menu reads so from nightfall to
// dawn, a press still says why, and the dawn lights it again.
TEST_F(GameScene, TheBuildMenuIsDimmedThroughTheNightAndAPressSaysWhy) {
    Load();
    // Drawn as off, its prices faded too, while the press still reaches it.
    auto shaded = [this] {
        int count = 0;
        for (const auto& button : game->buildingButtons) {
            const auto* face = button->GetComponent<engine::ui::Button>();
            // The two halves differ on purpose of the check: the face is drawn in its disabled
            // state while the button still accepts a press, which the message test below depends
            // on.
            const bool off = face->currentState() == engine::ui::SelectionState::Disabled && face->IsInteractable();
            // The conditional applies to the whole `&&`, so a button adds 1 only if both its face
            // and its wood price are faded.
            count += off && button->woodPriceText->drawColor().a < 1 ? 1 : 0;
        }
        return count;
    };
    const int buttons = static_cast<int>(game->buildingButtons.size());
    auto* clock = DayNightManager::instance.get();
    app.Step(kFrame);
    EXPECT_EQ(shaded(), 0) << "day";
    while (!clock->isNight) app.Step(0.25f);
    // One more frame after the flag turns, so the buttons have updated since nightfall whatever
    // order objects update in.
    app.Step(kFrame);
    EXPECT_EQ(shaded(), buttons) << "night";
    BuildingButton& ballista = *game->GetBuildingButton(Kind::BALLISTA_TOWER);
    ClickAt(ScreenOf(ballista.gameObject()));
    EXPECT_EQ(MessageHandler::instance->messageText->text, "Cannot build during the night");
    // The press must give the message only, without leaving a building in hand.
    EXPECT_FALSE(game->isBuildingUnderPlacement);
    while (clock->isNight) app.Step(0.25f);
    app.Step(kFrame);
    EXPECT_EQ(shaded(), 0) << "dawn";
}

TEST_F(GameScene, EveryTemplateStandsOnFreeGroundWithALookPerLevel) {
    Load();
    // Ample stock, so that price can never be the reason a placement fails.
    money->AddWood(100000);
    money->AddCrystal(100000);
    // Pairs are column and row. The buildings stay standing through the loop, so a changed spot
    // has to keep clear of the footprints of the others.
    const std::pair<Kind, std::pair<int, int>> spots[] = {
        {Kind::CASTLE, {19, 12}},         {Kind::LUMBER, {16, 9}},        {Kind::CRYSTAL_MINE, {29, 13}},
        {Kind::BALLISTA_TOWER, {22, 14}}, {Kind::CANNON_TOWER, {14, 15}}, {Kind::WIZARD_TOWER, {24, 9}},
        {Kind::BARRACK, {9, 13}},         {Kind::GREAT_HALL, {12, 17}},
    };
    // The waits come to about 12 seconds over the eight kinds, and building is refused at night,
    // so the loop has to finish within the first day.
    for (const auto& [kind, at] : spots) {
        SCOPED_TRACE(std::string(GameManager::NameOf(kind)));
        Building* b = BuildWithThePointer(kind, at.first, at.second);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->levelObjects.size(), 7u);
        EXPECT_TRUE(b->levelObjects[0]->activeSelf());
        EXPECT_TRUE(b->statPanel);
        EXPECT_TRUE(b->healthBar);
        auto size = rules::KindOf(kind).footprint.size;
        // One occupied tile per footprint cell: a 2 by 2 building would hold 4.
        EXPECT_EQ(b->tilesOccupied.size(), static_cast<std::size_t>(size.x * size.y));
        for (const auto& t : b->tilesOccupied) EXPECT_EQ(t->spec, Contents::BUILDING);
        app.RunFor(1.5f, kFrame);  // lets the placement message, if any, fade
    }
}

TEST_F(GameScene, ARefusedTileShowsItsCrossAsWellAsTheRedTint) {
    Load();
    ClickAt(ScreenOf(game->GetBuildingButton(Kind::BALLISTA_TOWER)->gameObject()));
    engine::Input::MoveMouse(ScreenOf(MapLayout::Island().WorldPosition(0, 12)));  // open sea
    app.RunFrames(3, kFrame);
    Tile* sea = TileAt(0, 12);
    EXPECT_EQ(sea->sr->color, Tile::kRefusedTint);
    EXPECT_TRUE(sea->refusedMark->activeSelf());
    // The pointer stays on the tile, so the cross has to go because of the right button and not
    // because the pointer left.
    engine::Input::PressMouse(1);
    app.Step(kFrame);
    EXPECT_FALSE(sea->refusedMark->activeSelf());
}

TEST_F(GameScene, ThePauseButtonAndPanelPauseResumeAndLeave) {
    Load();
    engine::GameObject* pause = engine::GameObject::Find("PauseButton");
    ASSERT_NE(pause, nullptr);
    ClickAt(ScreenOf(*pause));
    ASSERT_TRUE(game->isPaused);
    ASSERT_TRUE(game->pauseMenu->activeInHierarchy());

    ClickAt(ScreenOf(*engine::GameObject::Find("Resume")));
    EXPECT_FALSE(game->isPaused);
    // Resuming has to restore the time scale as well as clear the flag.
    EXPECT_EQ(engine::Time::timeScale(), 1);

    ClickAt(ScreenOf(*pause));
    // This click replaces the scene, so only the scene manager is asked afterwards and nothing is
    // read through `game`.
    ClickAt(ScreenOf(game->pauseMenu->transform().Find("Dialog/BackToMenu")->gameObject()));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
}

// The sound row follows the audio system whichever way it changes: its own
// buttons or the M key.
TEST_F(GameScene, ThePausePanelStepsTheVolumeAndMutes) {
    Load();
    engine::GameObject::Create("GameSounds").AddComponent<GameSounds>();
    ClickAt(ScreenOf(*engine::GameObject::Find("PauseButton")));
    engine::Transform& row = *game->pauseMenu->transform().Find("Dialog/Sound");
    // Both helpers look their target up below the row at each call, so a text is read as it stands
    // after the latest click.
    auto text = [&row](const char* path) { return row.Find(path)->gameObject().GetComponent<engine::ui::Text>()->text; };
    auto click = [&](const char* name) { ClickAt(ScreenOf(row.Find(name)->gameObject())); };
    auto& audio = app.GetSystem<engine::AudioSystem>();
    // The fixture starts with an emptied store, so this is the default volume. From here the
    // clicks go 70, 80, 70, 60, and the last value is also stored as 0.6.
    EXPECT_EQ(text("Level"), "70%");

    click("Louder");
    EXPECT_EQ(text("Level"), "80%");
    click("Quieter");
    click("Quieter");
    EXPECT_EQ(text("Level"), "60%");
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(engine::AudioSystem::kVolumeKey), 0.6f);

    click("Mute");
    EXPECT_TRUE(audio.muted());
    EXPECT_EQ(text("Level"), "Muted");
    EXPECT_EQ(text("Mute/Label"), "Unmute");
    // Muted with the button, unmuted with the key: the row has to notice a change it did not make.
    // The level returns to 60%, so muting keeps the volume.
    engine::Input::PressKey(engine::Key::M);
    app.Step(kFrame);
    engine::Input::ReleaseKey(engine::Key::M);
    app.Step(kFrame);
    EXPECT_FALSE(audio.muted());
    EXPECT_EQ(text("Level"), "60%");
    EXPECT_EQ(text("Mute/Label"), "Mute");
}

TEST_F(GameScene, AFirstRunStartsWithTheMovePanelAndLockedButtons) {
    // Undoes the mark set by the fixture's constructor. It has to precede Load, since the scene
    // reads it on starting.
    engine::Prefs::DeleteKey(Tutorial::kTutorialKey);
    Load();
    EXPECT_TRUE(Tutorial::instance->moveTutorial->activeSelf());
    EXPECT_FALSE(game->GetBuildingButton(Kind::CASTLE)->GetComponent<engine::ui::Button>()->interactable);
    // The day stands still during the first panels; the clock runs at 1 only after the castle is
    // placed.
    EXPECT_EQ(DayNightManager::instance->timeMultiplier, 0);
    ClickAt(ScreenOf(Tutorial::instance->moveTutorial->transform().Find("Action")->gameObject()));
    EXPECT_TRUE(Tutorial::instance->castleTutorial->activeSelf());
    ASSERT_NE(BuildWithThePointer(Kind::CASTLE, 19, 12), nullptr);
    EXPECT_TRUE(Tutorial::instance->resourceTutorial->activeSelf());
    EXPECT_EQ(DayNightManager::instance->timeMultiplier, 1);
}

// Climbs the parents and compares by identity. A transform counts as within itself, and the climb
// ends at the root, whose parent is null.
bool IsWithin(const engine::Transform& t, const engine::Transform& ancestor) {
    for (const engine::Transform* at = &t; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

// Every button of the interface, against every text that is not its own.
void ExpectNoButtonCoversAText(const engine::GameObject& root) {
    for (const auto* button : root.GetComponentsInChildren<engine::ui::Button>()) {
        const engine::Rect face = button->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        for (const auto* text : root.GetComponentsInChildren<engine::ui::Text>()) {
            // A button's own label lies on its face by design, so texts below the button are
            // skipped.
            if (IsWithin(text->transform(), button->transform())) continue;
            EXPECT_FALSE(Overlap(face, text->GetComponent<engine::ui::RectTransform>()->ScreenRect()))
                << button->gameObject().name << " covers " << text->gameObject().name << " \"" << text->text << "\"";
        }
    }
}

TEST_F(GameScene, NoHudButtonCoversAText) {
    AtEveryWindowSize([this] {
        Load();
        ExpectNoButtonCoversAText(*engine::GameObject::Find("Hud"));
    });
}

// Position of the root canvas holding an object in the draw order.
std::ptrdiff_t DrawIndexOf(const engine::GameObject& object) {
    // The climb does not stop at the first canvas found, so a later, outer one overwrites it and
    // the outermost is what gets looked up.
    const engine::ui::Canvas* canvas = nullptr;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* c = t->gameObject().GetComponent<engine::ui::Canvas>()) canvas = c;
    const auto roots = engine::ui::Canvas::RootCanvasesInDrawOrder();
    // If the canvas is not among the roots the result is the number of roots, one past the last
    // real index.
    return std::find(roots.begin(), roots.end(), canvas) - roots.begin();
}

TEST_F(GameScene, AStatPanelOpensBesideItsBuildingInsideTheWindowWithNoTextCovered) {
    Load();
    money->AddWood(100000);
    money->AddCrystal(100000);
    Building* tower = BuildWithThePointer(Kind::BALLISTA_TOWER, 22, 14);
    ASSERT_NE(tower, nullptr);
    app.RunFor(1.5f, kFrame);
    // Kept as a window point, since it is both where the click goes and what the panel's distance
    // is measured from.
    const engine::Vec2 at = ScreenOf(tower->transform().position());
    ClickAt(at);
    ASSERT_TRUE(tower->statPanel->gameObject().activeSelf());
    const engine::ui::RectTransform& panel = *tower->statPanel->panel;
    EXPECT_FALSE(panel.ScreenRect().Contains(at)) << "the building stays in sight";
    EXPECT_LT(Gap(panel.ScreenRect(), at), 60) << "beside its building";

    ExpectNoButtonCoversAText(tower->statPanel->gameObject());
    auto* look = DayNightManager::instance->speedButton2->GetComponent<SpeedButtonLook>();
    EXPECT_GT(DrawIndexOf(*look->hint), DrawIndexOf(tower->statPanel->gameObject())) << "hints draw above the panel";

    const engine::Rect window{0, 0, 1280, 720};
    // The four corners and two points close to a border, where a panel has least room. PlaceBeside
    // is called directly, so no building has to stand there, and the rectangle is read without a
    // frame between, so the move must take effect at once.
    for (engine::Vec2 edge : {engine::Vec2{0, 0}, engine::Vec2{1280, 0}, engine::Vec2{0, 720}, engine::Vec2{1280, 720},
                              engine::Vec2{1270, 360}, engine::Vec2{640, 715}}) {
        tower->statPanel->PlaceBeside(engine::Camera::main()->ScreenToWorldPoint(edge));
        EXPECT_TRUE(Inside(panel.ScreenRect(), window)) << "opened by " << edge.x << "," << edge.y;
    }
}

// One button stands for both of the clock's speed-up controls.
TEST_F(GameScene, TheSpeedUpButtonShowsWhetherFastTimeIsOnAndHintsWhatAClickDoes) {
    Load();
    DayNightManager* clock = DayNightManager::instance.get();
    // Both fields have to name the same object; the rest of the test looks at one and takes it to
    // stand for both.
    ASSERT_EQ(clock->speedButton.get(), clock->speedButton2.get());
    auto* look = clock->speedButton->GetComponent<SpeedButtonLook>();
    ASSERT_TRUE(look);
    auto hover = [&] {
        engine::Input::MoveMouse(ScreenOf(look->gameObject()));
        app.RunFrames(2, kFrame);
    };

    hover();
    EXPECT_EQ(look->label->text, "Faster: off");
    EXPECT_EQ(look->face->color, SpeedButtonLook::kOffFace);
    ASSERT_TRUE(look->hint->activeSelf());
    EXPECT_EQ(look->hintText->text, SpeedButtonLook::kOffHint);

    ClickAt(ScreenOf(look->gameObject()));
    // A further frame after the click lets the label, face and hint catch up with the clock before
    // they are read.
    app.Step(kFrame);
    EXPECT_EQ(clock->timeMultiplier, DayNightManager::kFastSpeed);
    EXPECT_EQ(look->label->text, "Faster: on");
    EXPECT_EQ(look->face->color, SpeedButtonLook::kOnFace);
    EXPECT_EQ(look->hintText->text, SpeedButtonLook::kOnHint);

    while (!clock->isNight) app.Step(0.25f);
    hover();
    EXPECT_EQ(look->face->color, SpeedButtonLook::kOffFace) << "fast time ends at nightfall";
    EXPECT_EQ(look->label->text, "Faster: off");
    // Night has its own hint although face and label are those of fast time being off, so the hint
    // has three wordings against their two.
    EXPECT_EQ(look->hintText->text, SpeedButtonLook::kNightHint);
    // `drawColor` is the colour as drawn, with the fade included; the face's plain `color` checked
    // above stays at its off value.
    EXPECT_LT(look->label->drawColor().a, 1) << "the label dims with its face";
}

}  // namespace
