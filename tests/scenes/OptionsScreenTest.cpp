// The options screen as a player uses it over the paused game: every change
// applies at once and is there again at the next start; a rebound key acts
// and the old one no longer does; a key that belongs to another action is
// refused; and the largest interface keeps the whole HUD on a small window.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "GameSceneFixture.hpp"
#include "combat/PlayerShooter.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "world/DamageNumbers.hpp"
#include "world/GameOptions.hpp"
#include "world/KeyBindings.hpp"
#include "world/OptionsPanel.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Input;
using engine::Key;
using engine::Screen;
using engine::ui::Canvas;
using scene_test::kFrame;

// The rows of the screen in the keyboard's order (see HudOptions).
enum Row { WindowSize, FullScreen, InterfaceSize, Volume, Sound, DamageNumbersRow, WalkUpKey };

class OptionsScreen : public scene_test::GameSceneFixture {
protected:
    OptionsScreen() { KeyBindings::Load(); }
    ~OptionsScreen() override {
        Canvas::SetInterfaceScale(1);
        Screen::SetSize(1280, 720);
        Screen::SetFullScreen(false);
        engine::Prefs::OpenInMemory();
        KeyBindings::Load();
    }

    // Through the pause panel's button, as a player opens it.
    OptionsPanel& OpenOptions() {
        game->PauseMenu();
        app.Step(kFrame);
        engine::Transform* button = game->pauseMenu->transform().Find("Dialog/Options");
        EXPECT_NE(button, nullptr);
        if (button) ClickAt(ScreenOf(button->gameObject()));
        EXPECT_TRUE(OptionsPanel::IsOpen());
        return *OptionsPanel::instance;
    }

    // Moves the keyboard's choice down to a row and presses `key` there.
    void OnRow(int row, Key key) {
        while (OptionsPanel::instance->chosen() != row) Press(Key::Down);
        Press(key);
    }

    engine::Vec2 CharacterPosition() {
        return engine::FindObjectsOfType<PlayerShooter>().front()->transform().position();
    }

    // How far the character walks in half a second with the key held.
    float WalkedUpWith(Key key) {
        const engine::Vec2 from = CharacterPosition();
        Input::PressKey(key);
        for (int i = 0; i < 30; ++i) app.Step(kFrame);
        Input::ReleaseKey(key);
        app.Step(kFrame);
        return CharacterPosition().y - from.y;
    }
};

TEST_F(OptionsScreen, ChangesApplyAtOnceAndAreKeptForTheNextStart) {
    const fs::path store = fs::temp_directory_path() / ("nk-options-" + std::to_string(::getpid()) + ".db");
    fs::remove(store);
    engine::Prefs::Open(store);
    engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
    Load();
    OpenOptions();
    auto& audio = engine::Application::Current().GetSystem<engine::AudioSystem>();
    const float volume = audio.volume();

    OnRow(WindowSize, Key::Right);
    EXPECT_EQ(Screen::width(), 1600);
    EXPECT_EQ(Screen::height(), 900);
    OnRow(FullScreen, Key::Return);
    EXPECT_TRUE(Screen::fullScreen());
    OnRow(InterfaceSize, Key::Right);
    EXPECT_FLOAT_EQ(Canvas::interfaceScale(), 1.25f);
    OnRow(Volume, Key::Left);
    EXPECT_NEAR(audio.volume(), volume - 0.1f, 1e-4);
    OnRow(Sound, Key::Return);
    EXPECT_TRUE(audio.muted());
    OnRow(DamageNumbersRow, Key::Return);
    EXPECT_FALSE(DamageNumbers::Shown());

    // The next start: a fresh store connection, the program's own start-up steps.
    engine::Prefs::Close();
    Canvas::SetInterfaceScale(1);
    engine::Prefs::Open(store);
    GameOptions::ApplyStored();
    EXPECT_EQ(GameOptions::StoredWindow(), (WindowChoice{1600, 900, true}));
    EXPECT_FLOAT_EQ(Canvas::interfaceScale(), 1.25f);
    engine::AudioSystem restarted;
    EXPECT_NEAR(restarted.volume(), volume - 0.1f, 1e-4);
    EXPECT_TRUE(restarted.muted());
    EXPECT_FALSE(DamageNumbers::Shown());
    engine::Prefs::Close();
    fs::remove(store);
}

class Rebinding;

struct RebindCase {
    const char* name;
    GameAction action;
    Key newKey;
    Key oldKey;
    // Whether pressing (or holding) `key` did the action.
    std::function<bool(Rebinding&, Key)> acts;
};

class Rebinding : public OptionsScreen, public ::testing::WithParamInterface<RebindCase> {
public:
    using OptionsScreen::Press;
    using OptionsScreen::WalkedUpWith;
    bool Paused() const { return game->isPaused; }
};

TEST_P(Rebinding, TheNewKeyActsAndTheOldOneNoLonger) {
    const RebindCase& c = GetParam();
    Load();
    OptionsPanel& options = OpenOptions();
    options.BeginRebind(c.action, 0);
    Press(c.newKey);
    EXPECT_EQ(KeyBindings::KeysOf(c.action)[0], c.newKey);
    Press(Key::Escape);  // closes the screen
    game->Resume();
    app.Step(kFrame);
    ASSERT_FALSE(OptionsPanel::IsOpen());

    EXPECT_FALSE(c.acts(*this, c.oldKey)) << "the old key still acts";
    EXPECT_TRUE(c.acts(*this, c.newKey)) << "the new key does not act";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Rebinding,
    ::testing::Values(
        RebindCase{"WalkUp", GameAction::WalkUp, Key::I, Key::W,
                   [](Rebinding& test, Key key) { return test.WalkedUpWith(key) > 0.1f; }},
        RebindCase{"Pause", GameAction::Pause, Key::P, Key::Escape, [](Rebinding& test, Key key) {
                       test.Press(key);
                       return test.Paused();
                   }}),
    [](const ::testing::TestParamInfo<RebindCase>& c) { return std::string(c.param.name); });

TEST_F(OptionsScreen, AKeyOfAnotherActionIsRefusedAndNamed) {
    Load();
    OpenOptions();
    OnRow(WalkUpKey, Key::Return);
    Press(Key::S);

    EXPECT_EQ(KeyBindings::KeysOf(GameAction::WalkUp)[0], Key::W);
    EXPECT_EQ(KeyBindings::KeysOf(GameAction::WalkDown)[0], Key::S);
    EXPECT_EQ(OptionsPanel::instance->messageText->text, std::string("S") + OptionsPanel::kRefusedInfix + "Walk down");
    // The store keeps the defaults: nothing was written.
    EXPECT_FALSE(engine::Prefs::HasKey(KeyBindings::StoreKey(GameAction::WalkUp)));
}

TEST_F(OptionsScreen, ResetBringsTheDefaultKeysBack) {
    Load();
    OptionsPanel& options = OpenOptions();
    options.BeginRebind(GameAction::Mute, 0);
    Press(Key::K);
    ASSERT_EQ(KeyBindings::KeysOf(GameAction::Mute)[0], Key::K);
    options.ResetKeys();
    EXPECT_EQ(KeyBindings::KeysOf(GameAction::Mute)[0], Key::M);
    KeyBindings::Load();
    EXPECT_EQ(KeyBindings::KeysOf(GameAction::Mute)[0], Key::M);
}

// Every visible element of every screen canvas of the game, the pause panel
// open, with the largest interface on the smallest listed window, lies
// inside the window.
TEST_F(OptionsScreen, TheLargestInterfaceKeepsTheHudOnASmallWindow) {
    Screen::SetSize(800, 600);
    Canvas::SetInterfaceScale(Canvas::kInterfaceScaleMax);
    Load();
    game->PauseMenu();  // its panel is checked too
    app.Step(kFrame);
    bool pausePanelSeen = false;
    int checked = 0;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        if (!canvas->isScreenSpace()) continue;
        // The HUD grows as far as its bars fit, the panels as far as the window's height allows.
        if (canvas->gameObject().name == "Hud") {
            EXPECT_GT(canvas->scaleFactor(), 0.625f) << "the HUD did not grow";
        }
        if (canvas->gameObject().name == "PauseMenu") {
            pausePanelSeen = true;
            EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "the pause panel did not grow";
        }
        for (auto* graphic : canvas->gameObject().GetComponentsInChildren<engine::ui::Graphic>()) {
            const engine::Rect r = graphic->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, -0.5f) << graphic->gameObject().name;
            EXPECT_GE(r.y, -0.5f) << graphic->gameObject().name;
            EXPECT_LE(r.x + r.w, 800.5f) << graphic->gameObject().name;
            EXPECT_LE(r.y + r.h, 600.5f) << graphic->gameObject().name;
            ++checked;
        }
    }
    EXPECT_TRUE(pausePanelSeen);
    EXPECT_GT(checked, 50);
}

}  // namespace
