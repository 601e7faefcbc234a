/*
 * Drives the Tutorial component inside a test game and checks three things after each stage: which
 * panels show, which building buttons are interactable and whether the clock runs. The fixture
 * wires the component by hand, and Begin then starts the game. StartFresh removes the tutorial's
 * key first for a first run; the tests that call Begin directly expect a tutorial already
 * finished.
 */
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

class FirstRun : public TestGame {
protected:
    FirstRun() {
        auto& go = engine::GameObject::Create("tutorial");
        tutorial = go.AddComponent<Tutorial>();
        // The panels start inactive, so one that a test finds active was opened by the game's
        // code.
        for (auto* panel : {&tutorial->moveTutorial, &tutorial->castleTutorial, &tutorial->resourceTutorial,
                            &tutorial->nightTutorial}) {
            *panel = engine::GameObject::Create("panel", &go.transform());
            (*panel)->SetActive(false);
        }
        tutorial->speedButton = engine::GameObject::Create("speed");
        // This order is the order of Interactable's answer: castle, lumber, crystal mine, ballista
        // tower. {true, true, true, false} thus means that only the tower is locked.
        for (Kind kind : {Kind::CASTLE, Kind::LUMBER, Kind::CRYSTAL_MINE, Kind::BALLISTA_TOWER})
            tutorial->buildingButtons.emplace_back(&ButtonOf(kind));
    }

    void StartFresh() {
        // The key has to be gone before Begin, or the run would not count as a first one.
        engine::Prefs::DeleteKey(Tutorial::kTutorialKey);
        Begin();
    }

    std::vector<bool> Interactable() const {
        std::vector<bool> out;
        for (const auto& b : tutorial->buildingButtons) out.push_back(b->GetComponent<engine::ui::Button>()->interactable);
        return out;
    }

    // In stage order: move, castle, resource, night.
    std::vector<bool> Panels() const {
        return {tutorial->moveTutorial->activeSelf(), tutorial->castleTutorial->activeSelf(),
                tutorial->resourceTutorial->activeSelf(), tutorial->nightTutorial->activeSelf()};
    }

    engine::Ref<Tutorial> tutorial;
};

TEST_F(FirstRun, WalksThroughItsStagesUnlockingButtonsAndTheClock) {
    StartFresh();
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(clock->timeMultiplier, 0);
    EXPECT_FALSE(tutorial->speedButton->activeSelf());
    // Exact float comparison is right here: with a multiplier of 0 the time must not move at all
    // over the 5 seconds.
    float time = clock->time;
    app.RunFor(5, kFrame);
    EXPECT_EQ(clock->time, time) << "the day does not advance";

    tutorial->OnClickMoveTutorial();
    EXPECT_EQ(Panels(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, false, false, false}));

    // The drop alone has to advance the tutorial; nothing is called on it here. ASSERT, because
    // the checks below mean nothing without a castle.
    ASSERT_NE(Drop(Kind::CASTLE, 3, 3), nullptr);
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(clock->timeMultiplier, 1);
    // The key is already 1 while the resource panel is still open and the tower locked.
    EXPECT_EQ(engine::Prefs::GetInt(Tutorial::kTutorialKey), 1);
    EXPECT_TRUE(tutorial->speedButton->activeSelf());

    tutorial->OnResourceTutorialFinished();
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, true, true}));

    // Finishing the resource stage opened no further panel; the night panel needs this call of its
    // own.
    tutorial->StartNightTutorial();
    EXPECT_TRUE(tutorial->nightTutorial->activeSelf());
}

TEST_F(FirstRun, AFinishedTutorialLeavesEverythingOpenAndTheClockRunning) {
    Begin();
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(clock->timeMultiplier, 1);
    EXPECT_TRUE(tutorial->speedButton->activeSelf());
}

TEST_F(FirstRun, EveryCastlePlacementShowsTheResourcePanelAgain) {
    Begin();
    // Stopped by hand, so that the 1 below can only come from CastlePlaced.
    clock->timeMultiplier = 0;
    game->CastlePlaced(game->transform());
    EXPECT_TRUE(tutorial->resourceTutorial->activeSelf());
    EXPECT_EQ(clock->timeMultiplier, 1);
}

TEST_F(FirstRun, ButtonsThatAreLockedStillAnswerTheirQuickKeys) {
    StartFresh();
    // At this stage the castle button is not interactable, yet its key must still bring up a
    // ghost.
    ButtonOf(Kind::CASTLE).quickAction = GameAction::Build1;
    engine::Input::PressKey(engine::Key::Num1);
    app.Step(kFrame);
    app.Step(kFrame);
    EXPECT_NE(Ghost(), nullptr);
}

}  // namespace
