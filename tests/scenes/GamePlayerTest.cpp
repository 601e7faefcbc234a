/*
 * Plays the real game scene by pointer, keyboard and pad and checks what the player would see or
 * own afterwards. Most tests start from GamePlayer, which loads the scene before the body runs;
 * KeyLabels goes to the scene fixture directly because its preferences have to be written before
 * the load. Input is set first and acted on when the application steps, so a press is set,
 * stepped, released and stepped again before its result is read. Tests that use the pad connect it
 * before its first button.
 */
#include "GameSceneFixture.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "buildings/StatPanel.hpp"
#include "combat/PlayerHp.hpp"
#include "combat/PlayerPadCursor.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudHandles.hpp"
#include "scenes/MapLayout.hpp"
#include "world/CameraManager.hpp"
#include "world/GameManager.hpp"
#include "world/GameOptions.hpp"
#include "world/KeyBindings.hpp"
#include "world/MessageHandler.hpp"
#include "world/TutorialTips.hpp"
#include "world/Tutorial.hpp"

namespace {
using scene_test::kFrame;

// The player's side of the game scene, played through the interface.
class GamePlayer : public scene_test::GameSceneFixture {
protected:
    GamePlayer() { Load(); }

    engine::GameObject& Window() const { return *Upgrades::instance->upgradeWindow; }

    // The 1000 wood and 1000 crystal are granted first so that the price is not what stops the
    // building. The pointer's result is passed on unchecked, so callers test it for null before
    // using it.
    Building* BuildGreatHall() {
        money->AddWood(1000);
        money->AddCrystal(1000);
        return BuildWithThePointer(Kind::GREAT_HALL, 12, 17);
    }
    // The button is down for one frame and up for two, so two calls in a row with the same button
    // count as two presses and not as one long hold.
    void Press(engine::PadButton button) {
        engine::Gamepad::SetButton(kPad, button, true);
        app.Step(kFrame);
        engine::Gamepad::SetButton(kPad, button, false);
        app.RunFrames(2, kFrame);
    }
    // Connect, SetButton and SetAxis must all be given this same id, or the input would not come
    // from the connected pad.
    static constexpr int kPad = 4;

};

TEST_F(GamePlayer, TheCharacterStandsOnTheIslandWithTheCameraOnIt) {
    auto guns = engine::FindObjectsOfType<PlayerShooter>();
    // Asserted, not expected: front() on an empty vector is undefined, so the test must end here
    // if no shooter was found.
    ASSERT_EQ(guns.size(), 1u);
    engine::GameObject& character = guns.front()->gameObject();
    EXPECT_EQ(character.tag, "Player");
    CameraManager* view = engine::Camera::main()->GetComponent<CameraManager>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->player.get(), &character.transform());
    // No frame is stepped in this test, so the camera has to be in place as soon as Load returns.
    EXPECT_EQ(engine::Camera::main()->transform().position(), character.transform().position() + view->offset);
}

TEST_F(GamePlayer, TheGreatHallsButtonOpensTheWindowWhoseButtonsBuy) {
    // The balance is 0 after the purchase, so this grant, with whatever the game starts with, must
    // be exactly the price of a first level.
    CurrencyManager::instance->AddEssence(10);
    Building* built = BuildGreatHall();
    ASSERT_NE(built, nullptr);
    Building& hall = *built;
    ASSERT_EQ(hall.type, Kind::GREAT_HALL);
    // The handler is called directly; the pointer comes in only from the panel's button onwards.
    hall.OnClick();
    app.Step(kFrame);
    ASSERT_TRUE(hall.statPanel->gameObject().activeInHierarchy());
    ClickAt(ScreenOf(hall.statPanel->transform().Find("Panel/Upgrades")->gameObject()));
    ASSERT_TRUE(Window().activeSelf());

    // The button is looked up by the upgrade it buys, so the click does not depend on the order of
    // the rows.
    ClickAt(ScreenOf(HudHandles::instance->BuyButtonOf(&Upgrades::atkSpeed)->gameObject()));
    EXPECT_EQ(Upgrades::instance->atkSpeed.level, 1);
    EXPECT_EQ(Upgrades::instance->atkSpeed.lvlText->text, "1/20");
    EXPECT_EQ(CurrencyManager::instance->essences, 0);
    ClickAt(ScreenOf(HudHandles::instance->upgradeClose->gameObject()));
    EXPECT_FALSE(Window().activeSelf());
}

// The hall goes by one name wherever the player reads it: the one of the
// refusal that asks for it.
TEST_F(GamePlayer, EveryTextNamesTheGreatHallAsTheRefusalDoes) {
    Upgrades::instance->OpenUpgradeWindow();  // no hall yet
    ASSERT_EQ(MessageHandler::instance->messageText->text, "You need to build a Great Hall first");
    // The tip is taken from its source, so it is covered without having to be brought on screen.
    std::vector<std::string> texts{TutorialTips::Text(TutorialTips::Tip::GreatHall)};
    for (const engine::GameObject* object : app.liveObjects())
        if (const auto* text = object->GetComponent<engine::ui::Text>()) texts.push_back(text->text);
    int naming = 0;
    for (const std::string& text : texts) {
        // The lowered copy finds the name in any capitals, and the original is then held to the
        // exact form: "Build a great hall" is found here and fails below.
        std::string lower = text;
        // The parameter is unsigned because std::tolower is undefined for negative values, and
        // labels hold UTF-8 such as the "…" of the key hint, whose bytes are negative where char
        // is signed.
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("great hall") == std::string::npos) continue;
        ++naming;
        EXPECT_NE(text.find("Great Hall"), std::string::npos) << text;
    }
    // The lower bound keeps the loop from passing merely because no text matched.
    EXPECT_GE(naming, 4) << "the build button, its hover panel, the upgrade window's title, the tip";
}

// X opens the window, the cross chooses a row, A buys it and B closes.
TEST_F(GamePlayer, APadReachesTheUpgradeWindowAndBuysWithIt) {
    // The hall has to stand first, since without one the window is refused.
    ASSERT_NE(BuildGreatHall(), nullptr);
    CurrencyManager::instance->AddEssence(10);
    engine::Gamepad::Connect(kPad);
    Press(engine::PadButton::X);
    ASSERT_TRUE(Window().activeSelf());
    // The choice starts on the first row, so down, down, up goes 1, 2, 3, 2: both directions are
    // tried and the end is a row other than the first.
    Press(engine::PadButton::DpadDown);
    Press(engine::PadButton::DpadDown);
    Press(engine::PadButton::DpadUp);
    Press(engine::PadButton::A);
    EXPECT_EQ(Upgrades::instance->playerDmg.level, 1) << "the second row, damage";
    EXPECT_EQ(Upgrades::instance->atkSpeed.level, 0);
    EXPECT_EQ(CurrencyManager::instance->essences, 0);
    Press(engine::PadButton::B);
    EXPECT_FALSE(Window().activeSelf());
}

// Start pauses; in the pause menu A presses the chosen button and B resumes.
TEST_F(GamePlayer, APadWorksThePauseMenu) {
    engine::Gamepad::Connect(kPad);
    Press(engine::PadButton::Start);
    ASSERT_TRUE(game->isPaused);
    Press(engine::PadButton::A);
    EXPECT_FALSE(game->isPaused) << "Resume is the first button";
    Press(engine::PadButton::Start);
    ASSERT_TRUE(game->isPaused);
    // Moves the choice off Resume, so that the return to the game is B's own doing and not a press
    // of the chosen button.
    Press(engine::PadButton::DpadDown);
    Press(engine::PadButton::DpadDown);
    Press(engine::PadButton::B);
    EXPECT_FALSE(game->isPaused) << "B goes back to the game wherever the choice rests";
}

// A on a building aimed at opens its panel; the cross chooses among the
// panel's buttons, B closes it.
TEST_F(GamePlayer, APadWorksABuildingsPanel) {
    CurrencyManager::instance->AddEssence(10);
    Building* hall = BuildGreatHall();
    ASSERT_NE(hall, nullptr);
    PlayerPadCursor& pad = *engine::FindObjectsOfType<PlayerPadCursor>().front();
    // The character stands exactly one reach to the left of the hall, so a full push to the right
    // aims at the hall's centre.
    pad.character->SetPosition(hall->transform().position() - engine::Vec2{pad.reach, 0});
    engine::Gamepad::Connect(kPad);
    engine::Gamepad::SetAxis(kPad, engine::PadAxis::RightX, 1);  // aim at the hall
    app.Step(kFrame);
    // The stick is back at rest before A is pressed, so the aim has to outlast the push for the
    // panel to open.
    engine::Gamepad::SetAxis(kPad, engine::PadAxis::RightX, 0);
    Press(engine::PadButton::A);
    ASSERT_TRUE(hall->statPanel->gameObject().activeInHierarchy());
    Press(engine::PadButton::A);
    ASSERT_TRUE(Window().activeSelf()) << "the great hall's Upgrades button";
    // Each B closes one layer: this one takes the window, the next one the panel beneath it.
    Press(engine::PadButton::B);
    EXPECT_FALSE(Window().activeSelf());
    ASSERT_TRUE(hall->statPanel->gameObject().activeInHierarchy()) << "the panel under the window stays";
    Press(engine::PadButton::B);
    EXPECT_FALSE(hall->statPanel->gameObject().activeInHierarchy());
}

// The labels that name keys name them from the first frame and again after
// a turn on the pad, also in a game that starts with preferences kept (the
// interface size), which put the hints' start after the labels' first frame.
// A payment holds the world: neither of the pause's keys opens the pause
// panel over the checkout.
class PauseWhileHeld : public GamePlayer, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseWhileHeld, OpensNoPausePanel) {
    // Connected in the Escape case too, because the last press of the test comes from the pad in
    // both.
    engine::Gamepad::Connect(kPad);
    engine::Time::HoldWorld();
    if (GetParam()) {
        Press(engine::PadButton::Start);
    } else {
        engine::Input::PressKey(engine::Key::Escape);
        app.Step(kFrame);
        engine::Input::ReleaseKey(engine::Key::Escape);
        app.RunFrames(2, kFrame);
    }
    // Expected, not asserted, so that a failure still goes on to ReleaseWorld and the world is not
    // left held.
    EXPECT_FALSE(game->isPaused);
    engine::Time::ReleaseWorld();
    // Shows that the hold alone kept the panel shut: the same pad can pause as soon as it is
    // released.
    Press(engine::PadButton::Start);
    EXPECT_TRUE(game->isPaused) << "the pad pauses again once the payment let go";
}

// Bool() yields false and true, and the lambda turns them into the test names' endings, here
// Escape and PadStart.
INSTANTIATE_TEST_SUITE_P(Keys, PauseWhileHeld, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "PadStart" : "Escape"; });

class KeyLabels : public scene_test::GameSceneFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyLabels, NameTheKeysAtTheStartAndAfterATurnOnThePad) {
    // Written before Load, so the scene already finds the kept scale when it starts.
    if (GetParam()) engine::Prefs::SetFloat(GameOptions::kInterfaceScaleKey, 1.25f);
    // Without this key the scene starts as a first game, whose welcome panel is read below.
    engine::Prefs::DeleteKey(Tutorial::kTutorialKey);
    Load();
    app.RunFrames(3, kFrame);
    // Neither the path nor the component is checked for null, so each path given must exist under
    // its root. The text is returned as a copy.
    auto textOf = [](const engine::GameObject* root, const char* path) {
        return root->transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text;
    };
    const engine::GameObject* hud = engine::GameObject::Find("Hud");
    const engine::GameObject* welcome = Tutorial::instance->moveTutorial.get();
    const std::string hint = "Esc: pause  M: mute  1…8: build  N: upgrades";
    EXPECT_EQ(textOf(hud, "TopBar/Hint"), hint);
    EXPECT_NE(textOf(welcome, "Text").find("Walk with WASD"), std::string::npos);

    constexpr int kPad = 4;
    engine::Gamepad::Connect(kPad);
    engine::Gamepad::SetButton(kPad, engine::PadButton::X, true);
    app.Step(kFrame);
    engine::Gamepad::SetButton(kPad, engine::PadButton::X, false);
    app.Step(kFrame);
    ASSERT_TRUE(engine::Gamepad::inUse());
    // The hint must really have changed on the pad, or finding the keys again below would prove
    // nothing.
    EXPECT_NE(textOf(hud, "TopBar/Hint"), hint);
    engine::Gamepad::KeyboardOrMouseUsed();  // as the window reports a key
    app.RunFrames(2, kFrame);
    ASSERT_FALSE(engine::Gamepad::inUse());
    EXPECT_EQ(textOf(hud, "TopBar/Hint"), hint);
    EXPECT_NE(textOf(welcome, "Text").find("Walk with WASD"), std::string::npos);
    // The scale is set through a static call and not on this scene's canvas, so it is put back to
    // 1 for the tests that follow.
    engine::ui::Canvas::SetInterfaceScale(1);
}

INSTANTIATE_TEST_SUITE_P(StoredPreferences, KeyLabels, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Kept" : "None"; });

// A key rebound on the options screen stays named after a turn on the pad.
class ReboundKey : public GamePlayer {
protected:
    // The bindings are reset in the destructor because it runs even when an ASSERT ends the body
    // early; a rebound key would otherwise reach later tests.
    ~ReboundKey() override { KeyBindings::ResetToDefaults(); }
};

TEST_F(ReboundKey, StaysNamedInTheKeyHintAfterATurnOnThePad) {
    // A false result means that the binding was taken, as the hint's "P: pause" then confirms.
    ASSERT_FALSE(KeyBindings::Rebind(GameAction::Pause, 0, engine::Key::P));
    app.Step(kFrame);
    // A reference to the live label, so each comparison below reads the text of that moment.
    const engine::ui::Text& hint =
        *engine::GameObject::Find("Hud")->transform().Find("TopBar/Hint")->gameObject().GetComponent<engine::ui::Text>();
    const std::string keys = "P: pause  M: mute  1…8: build  N: upgrades";
    ASSERT_EQ(hint.text, keys);
    engine::Gamepad::Connect(kPad);
    Press(engine::PadButton::X);
    ASSERT_NE(hint.text, keys);
    engine::Gamepad::KeyboardOrMouseUsed();
    app.Step(kFrame);
    EXPECT_EQ(hint.text, keys);
}

// Y presses the first-run panel's action, which names the button on a pad.
TEST_F(GamePlayer, APadPressesTheFirstRunPanelsAction) {
    Tutorial& tutorial = *Tutorial::instance;
    // The tutorial key is not deleted for this game, so the panel is switched on by hand.
    tutorial.moveTutorial->SetActive(true);
    engine::Gamepad::Connect(kPad);
    Press(engine::PadButton::Y);
    EXPECT_FALSE(tutorial.moveTutorial->activeSelf());
    EXPECT_TRUE(tutorial.castleTutorial->activeSelf());
    // The panel is already closed here; its label still holds the text it was given for the pad.
    EXPECT_EQ(tutorial.moveTutorial->transform().Find("Action/Label")->gameObject().GetComponent<engine::ui::Text>()->text,
              "Y  Next");
}

// The end of the game is left from the pad, whether the castle fell or the
// character died (its object, and all on it, switched off).
class EndedBy : public GamePlayer, public ::testing::WithParamInterface<bool> {};

TEST_P(EndedBy, APadGoesBackToTheMenuFromTheEndOfTheGame) {
    // True ends the game by one blow worth all the character's hit points, false by a direct call
    // to GameOver.
    if (GetParam())
        engine::FindObjectsOfType<PlayerHp>().front()->TakeDamage(GameTuning::kPlayerHitPoints);
    else
        game->GameOver();
    app.Step(kFrame);
    ASSERT_TRUE(game->gameOverWindow->activeSelf());
    // The pad is connected only after the end, so the way back to the menu cannot rest on anything
    // set up on the character while it was alive.
    engine::Gamepad::Connect(kPad);
    Press(engine::PadButton::A);
    app.Step(kFrame);
    // The singleton is asked, and not the fixture's game, which belongs to the scene just left.
    EXPECT_FALSE(GameManager::instance) << "the menu scene was loaded";
}

INSTANTIATE_TEST_SUITE_P(Ends, EndedBy, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "TheCharactersDeath" : "TheCastlesFall"; });

}  // namespace
