#include <gtest/gtest.h>

#include <set>

#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/os/OS.hpp"
#include "engine/ui/FocusGroup.hpp"
#include "engine/prefs/Prefs.hpp"
#include "scenes/MenuScene.hpp"
#include "world/KeyBindings.hpp"
#include "world/LoadingBar.hpp"
#include "world/MenuManager.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// The real menu scene, with a stand-in game scene that notes when it is built.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        KeyBindings::Load();
        OS::Reset();
        SceneManager::Register(0, "Menu", [] { MenuScene::Build(MenuSceneSettings{}); });
        SceneManager::Register(1, "Game", [this] { gameBuiltAt = Time::time(); });
    }
    void TearDown() override {
        OS::Reset();
        Prefs::Close();
    }

    // The returned reference is good until the next scene load. The count is checked with EXPECT
    // because ASSERT needs a function that returns void; on a second call it also shows that the
    // earlier menu is gone.
    MenuManager& OpenMenu() {
        SceneManager::LoadScene(0);
        app.Step(kFrame);
        auto managers = FindObjectsOfType<MenuManager>();
        EXPECT_EQ(managers.size(), 1u);
        return *managers.front();
    }
    // Requires an object of that name in the open scene with a Button on it.
    static ui::Button& ButtonNamed(const char* name) { return *GameObject::Find(name)->GetComponent<ui::Button>(); }
    static int ShownTips(const MenuManager& m) {
        int shown = 0;
        for (const auto& tip : m.tipTexts) shown += tip->activeSelf() ? 1 : 0;
        return shown;
    }

    Application app;
    // Below zero means the game scene has not been built; engine time does not go negative.
    double gameBuiltAt = -1;
};

class ContinueButton : public MenuTest, public ::testing::WithParamInterface<bool> {};

// The parameter is both the setup and the expected answer: with a save the button starts enabled
// and must turn off, without one it is off both times.
TEST_P(ContinueButton, IsInteractableExactlyWhileASaveExists) {
    if (GetParam()) Prefs::SetInt("HAS_SAVE", 1);
    MenuManager& menu = OpenMenu();
    EXPECT_EQ(menu.loadButton->interactable, GetParam());

    // A game over deletes the key; the menu, loaded again, follows.
    Prefs::DeleteKey("HAS_SAVE");
    EXPECT_FALSE(OpenMenu().loadButton->interactable);
}

// A player without a mouse starts where Return plays: Continue while it can
// be pressed, New Game otherwise; Up from there wraps round to Quit (past a
// Continue that cannot be pressed).
TEST_P(ContinueButton, TheKeyboardStartsOnTheFirstButtonThatCanBePressed) {
    if (GetParam()) Prefs::SetInt("HAS_SAVE", 1);
    MenuManager& menu = OpenMenu();
    app.Step(kFrame);
    auto* group = menu.menu->GetComponent<ui::FocusGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->focused(), nullptr);
    EXPECT_EQ(group->focused()->gameObject().name, GetParam() ? "Continue" : "NewGame");

    Input::PressKey(Key::Up);
    app.Step(kFrame);
    Input::ReleaseKey(Key::Up);
    EXPECT_EQ(group->focused()->gameObject().name, "Quit") << "Continue, off without a save, is stepped over";
}

INSTANTIATE_TEST_SUITE_P(SaveOrNot, ContinueButton, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "WithSave" : "WithoutSave"; });

TEST_F(MenuTest, BestDaysLineShowsTheStoredRecordOrZero) {
    // With no record stored, the line reads 0 instead of staying blank.
    EXPECT_EQ(OpenMenu().daysText->text, "Max days survived: 0");
    Prefs::SetInt("MAX_DAYS", 12);
    EXPECT_EQ(OpenMenu().daysText->text, "Max days survived: 12");
}

TEST_F(MenuTest, ShowsExactlyOneTipDrawnAtRandom) {
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // Seeded before the menu opens, since the tip is drawn as the scene starts. Fixed seeds
        // make the twelve draws the same on every run.
        Random::InitState(seed);
        MenuManager& menu = OpenMenu();
        ASSERT_GE(menu.tipTexts.size(), 6u);
        ASSERT_EQ(ShownTips(menu), 1) << "seed " << seed;
        for (const auto& tip : menu.tipTexts)
            if (tip->activeSelf()) seen.insert(tip->GetComponent<ui::Text>()->text);
    }
    EXPECT_GT(seen.size(), 2u);  // not the same tip every time
}

// The tips that name keys follow the options screen's rebinding while the
// menu stays open.
TEST_F(MenuTest, TipsNameTheKeysAsTheyAreBoundNow) {
    MenuManager& menu = OpenMenu();
    ASSERT_FALSE(KeyBindings::Rebind(GameAction::WalkUp, 0, Key::I));
    ASSERT_FALSE(KeyBindings::Rebind(GameAction::Pause, 0, Key::P));
    for (const auto& tip : menu.tipTexts) tip->SetActive(true);
    app.RunFrames(2, kFrame);

    std::set<std::string> tips;
    for (const auto& tip : menu.tipTexts) tips.insert(tip->GetComponent<ui::Text>()->text);
    EXPECT_TRUE(tips.contains("Walk with I / Up, A / Left, S / Down, D / Right; hold the left mouse button to shoot."));
    EXPECT_TRUE(tips.contains("Press P to pause the game, and P again to carry on."));
    KeyBindings::ResetToDefaults();
}

struct PlayCase {
    // Serves as the object's name in the scene and as the suffix of the test name.
    const char* button;
    bool saveRemains;
};

class PlayChoice : public MenuTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayChoice, NewGameDeletesTheSaveAndContinueKeepsIt) {
    Prefs::SetInt("HAS_SAVE", 1);
    Prefs::SetInt("DAYS", 4);
    MenuManager& menu = OpenMenu();
    int interstitials = 0;
    // Replaces the hook before the press, so the count covers exactly what the press causes.
    menu.showInterstitialAd = [&] { ++interstitials; };

    ButtonNamed(GetParam().button).Press();
    EXPECT_EQ(Prefs::HasKey("HAS_SAVE"), GetParam().saveRemains);
    EXPECT_EQ(Prefs::GetInt("DAYS"), 4);  // the rest of the save waits for the next save to overwrite it
    EXPECT_TRUE(menu.loadScreen->activeSelf());
    EXPECT_FALSE(menu.menu->activeSelf());
    EXPECT_EQ(interstitials, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlayChoice,
                         ::testing::Values(PlayCase{"NewGame", false}, PlayCase{"Continue", true}),
                         [](const auto& p) { return std::string(p.param.button); });

TEST_F(MenuTest, GameSceneLoadStartsThreeAndAHalfSecondsAfterThePress) {
    MenuManager& menu = OpenMenu();
    double pressedAt = Time::time();
    ButtonNamed("NewGame").Press();
    auto* bar = menu.loadScreen->GetComponent<LoadingBar>();
    ASSERT_NE(bar, nullptr);

    // The steps add up to 2.9 s, then about 3.02 s, 3.37 s and 3.87 s. The extra frame in the
    // second absorbs rounding, so the bar has surely passed its 3 s; the last two lie on either
    // side of 3.5 s.
    app.RunFor(2.9f, kFrame);
    EXPECT_LT(bar->fillBar->fillAmount, 1.0f);
    app.RunFor(0.1f + kFrame, kFrame);
    EXPECT_FLOAT_EQ(bar->fillBar->fillAmount, 1.0f);  // full at 3 s, the scene still waits
    app.RunFor(0.35f, kFrame);
    EXPECT_LT(gameBuiltAt, 0) << "loaded before 3.5 s";

    app.RunFor(0.5f, kFrame);
    ASSERT_GE(gameBuiltAt, 0) << "never loaded";
    // The small allowance below covers rounding in the summed frame times, the larger one above
    // the frames a load may take.
    EXPECT_GE(gameBuiltAt - pressedAt, 3.5 - 1e-3);
    EXPECT_LT(gameBuiltAt - pressedAt, 3.5 + 0.2);
}

TEST_F(MenuTest, FollowUsOpensTheConfiguredPageAndQuitAsksThePlatform) {
    std::vector<std::string> opened;
    // Records the address, so that no browser is started.
    OS::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    MenuManager& menu = OpenMenu();
    // Set after the menu has opened and still used, so the address is read at the moment of the
    // press.
    menu.socialPageUrl = "https://studio.example/page";
    ButtonNamed("FollowUs").Press();
    EXPECT_EQ(opened, std::vector<std::string>{"https://studio.example/page"});

    // Checked before the press as well, so that the request can be put down to the button.
    EXPECT_FALSE(OS::QuitRequested());
    ButtonNamed("Quit").Press();
    EXPECT_TRUE(OS::QuitRequested());
}

}  // namespace
