// The game scene's panels from the keyboard: the pause panel and the end of
// the game move a focus with the keys and press it, Escape backs out, and
// neither the keys that choose nor the ones that press reach the game behind
// the panel, while the keys of the running game leave the panels alone.
#include "GameSceneFixture.hpp"
#include "combat/Bullet.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/Upgrades.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/ui/FocusGroup.hpp"
#include "world/KeyBindings.hpp"
#include "world/MessageHandler.hpp"
#include "world/OptionsPanel.hpp"

namespace {

using engine::Input;
using engine::Key;
using scene_test::kFrame;

// What the sound's switch (a component of the whole application) hears.
class MuteProbe : public engine::Component {
public:
    bool heard = false;
    void Update() override { heard = heard || KeyBindings::Pressed(GameAction::Mute); }
};

class KeyboardMenus : public scene_test::GameSceneFixture {
protected:
    KeyboardMenus() {
        KeyBindings::Load();
        Load();
    }
    ~KeyboardMenus() override {
        engine::Prefs::OpenInMemory();
        KeyBindings::Load();
    }

    static std::string FocusedIn(const engine::Ref<engine::GameObject>& panel) {
        const auto* group = panel->GetComponent<engine::ui::FocusGroup>();
        const auto* button = group ? group->focused() : nullptr;
        return button ? button->gameObject().name : "none";
    }

    engine::Vec2 CharacterPosition() {
        return engine::FindObjectsOfType<PlayerShooter>().front()->transform().position();
    }
};

TEST_F(KeyboardMenus, ThePausePanelIsChosenFromAndLeftWithTheKeys) {
    Press(Key::Escape);
    ASSERT_TRUE(game->isPaused);
    EXPECT_EQ(FocusedIn(game->pauseMenu), "Resume");
    Press(Key::Down);
    Press(Key::Return);
    ASSERT_TRUE(OptionsPanel::IsOpen());

    Press(Key::Down);  // a row of the options screen, not the pause panel's focus
    EXPECT_EQ(OptionsPanel::instance->chosen(), 1);
    EXPECT_EQ(FocusedIn(game->pauseMenu), "Options");
    Press(Key::Escape);
    EXPECT_FALSE(OptionsPanel::IsOpen());
    EXPECT_TRUE(game->isPaused) << "Escape closed the options screen only";

    Press(Key::Tab);
    EXPECT_EQ(FocusedIn(game->pauseMenu), "BackToMenu");
    Press(Key::Escape);
    EXPECT_FALSE(game->isPaused);
    EXPECT_FALSE(game->pauseMenu->activeSelf());
}

// The keys that walk while the game runs do not move the panel's focus, and
// are the game's again once it runs.
TEST_F(KeyboardMenus, TheRunningGameKeepsItsKeysAndThePanelKeepsItsOwn) {
    const engine::Vec2 start = CharacterPosition();
    Press(Key::Down);
    Press(Key::Down);
    EXPECT_LT(CharacterPosition().y, start.y) << "Down walks while the game runs";
    Press(Key::Escape);
    EXPECT_EQ(FocusedIn(game->pauseMenu), "Resume");
}

// Behind the pause panel only the sound's switch and the pause's own key
// act: a build key does not pick a building up there, nor does the upgrades
// key answer; both do again once the game runs.
TEST_F(KeyboardMenus, ThePausedGameHearsOnlyTheSoundAndThePauseKeys) {
    Press(Key::Escape);
    ASSERT_TRUE(game->isPaused);
    Press(Key::Num4);
    Press(Key::N);
    EXPECT_FALSE(game->isBuildingUnderPlacement);
    EXPECT_EQ(MessageHandler::instance->messageText->text, "");
    auto& mute = engine::GameObject::Create("MuteProbe").AddComponent<MuteProbe>();
    Press(Key::M);
    EXPECT_TRUE(mute.heard) << "the sound's switch works while paused";

    Press(Key::Escape);
    ASSERT_FALSE(game->isPaused);
    Press(Key::N);
    EXPECT_EQ(MessageHandler::instance->messageText->text, "You need to build a Great Hall first");
    Press(Key::Num4);
    EXPECT_TRUE(game->isBuildingUnderPlacement);
}

// A player who put the pause on the key that presses a button: in the pause
// panel the key presses the focused Resume once, and the game does not see it
// too and pause again at once.
class PauseOnAPressKey : public KeyboardMenus, public ::testing::WithParamInterface<Key> {};

TEST_P(PauseOnAPressKey, ResumesOnceThroughTheFocusedButton) {
    ASSERT_FALSE(KeyBindings::Rebind(GameAction::Pause, 0, GetParam()));
    Press(GetParam());
    ASSERT_TRUE(game->isPaused);
    Press(GetParam());
    EXPECT_FALSE(game->isPaused);
    EXPECT_FALSE(game->pauseMenu->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseOnAPressKey, ::testing::Values(Key::Return, Key::Space),
                         [](const auto& p) { return p.param == Key::Return ? "Return" : "Space"; });

// Once the game is over nothing of it answers the keyboard or the pad: not
// the pause on any key, walking, shooting, building or the upgrades. The
// panel's own keys still take the way out afterwards.
struct EndedGameInput {
    const char* name;
    void (*act)(engine::Application& app);
};

void PrintTo(const EndedGameInput& input, std::ostream* out) { *out << input.name; }

constexpr int kPad = 4;

void HoldKey(engine::Application& app, Key key) {
    Input::PressKey(key);
    app.RunFrames(60, kFrame);  // longer than the gun's rest between shots
    Input::ReleaseKey(key);
    app.Step(kFrame);
}

void HoldPadAxis(engine::Application& app, engine::PadAxis axis) {
    engine::Gamepad::Connect(kPad);
    engine::Gamepad::SetAxis(kPad, axis, 1);
    app.RunFrames(60, kFrame);  // longer than the gun's rest between shots
    engine::Gamepad::SetAxis(kPad, axis, 0);
    app.Step(kFrame);
}

const EndedGameInput kEndedGameInputs[] = {
    {"ReboundPauseKey",
     [](engine::Application& app) {
         ASSERT_FALSE(KeyBindings::Rebind(GameAction::Pause, 0, Key::P));
         HoldKey(app, Key::P);
     }},
    {"PadStart",
     [](engine::Application& app) {
         engine::Gamepad::Connect(kPad);
         engine::Gamepad::SetButton(kPad, engine::PadButton::Start, true);
         app.Step(kFrame);
         engine::Gamepad::SetButton(kPad, engine::PadButton::Start, false);
         app.Step(kFrame);
     }},
    {"WalkKey", [](engine::Application& app) { HoldKey(app, Key::D); }},
    {"LeftStick", [](engine::Application& app) { HoldPadAxis(app, engine::PadAxis::LeftX); }},
    {"BuildKey", [](engine::Application& app) { HoldKey(app, Key::Num4); }},
    {"UpgradesKey", [](engine::Application& app) { HoldKey(app, Key::N); }},
    {"MouseButton",
     [](engine::Application& app) {
         Input::PressMouse(0);
         app.RunFrames(60, kFrame);  // longer than the gun's rest between shots
         Input::ReleaseMouse(0);
         app.Step(kFrame);
     }},
    {"RightTrigger", [](engine::Application& app) { HoldPadAxis(app, engine::PadAxis::RightTrigger); }},
};

class EndedGame : public KeyboardMenus, public ::testing::WithParamInterface<EndedGameInput> {};

TEST_P(EndedGame, AnswersNoneOfThePlayersInputButThePanelsKeys) {
    game->GameOver();
    app.Step(kFrame);
    const engine::Vec2 stand = CharacterPosition();
    const std::string message = MessageHandler::instance->messageText->text;

    GetParam().act(app);

    EXPECT_FALSE(game->isPaused);
    EXPECT_FALSE(game->pauseMenu->activeSelf()) << "no pause panel over the end of the game";
    EXPECT_EQ(CharacterPosition(), stand);
    EXPECT_TRUE(engine::FindObjectsOfType<Bullet>().empty()) << "no shot";
    EXPECT_FALSE(game->isBuildingUnderPlacement);
    EXPECT_FALSE(Upgrades::instance->upgradeWindow->activeSelf());
    EXPECT_EQ(MessageHandler::instance->messageText->text, message);
    engine::Gamepad::KeyboardOrMouseUsed();
    Press(Key::Return);
    app.Step(kFrame);
    EXPECT_FALSE(GameManager::instance) << "the panel's Back to menu was pressed";
}

INSTANTIATE_TEST_SUITE_P(Inputs, EndedGame, ::testing::ValuesIn(kEndedGameInputs),
                         [](const auto& p) { return std::string(p.param.name); });

// The end of the game has one way out, which Escape takes; the game behind
// it must not open the pause panel over it.
TEST_F(KeyboardMenus, EscapeAtTheEndOfTheGameGoesBackToTheMenu) {
    game->GameOver();
    app.Step(kFrame);
    EXPECT_EQ(FocusedIn(game->gameOverWindow), "BackToMenu");
    // The scene may already be gone after the press's frame, the panel with it.
    engine::Ref<engine::GameObject> pauseMenu = game->pauseMenu;
    Input::PressKey(Key::Escape);
    app.Step(kFrame);
    Input::ReleaseKey(Key::Escape);
    EXPECT_FALSE(pauseMenu && pauseMenu->activeSelf());
    app.Step(kFrame);
    app.Step(kFrame);
    EXPECT_FALSE(GameManager::instance) << "the menu scene was loaded";
}

}  // namespace
