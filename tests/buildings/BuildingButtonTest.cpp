/*
 * Presses the build buttons by direct calls, and once by a quick key, and reads the result from
 * the message, the ghost in hand and the balances. A press picks a building up as a ghost and
 * charges nothing; it is refused at night, when wood or crystals are short, or while another ghost
 * is in hand. The tests change the shared money, clock and game objects first and then press, and
 * step a frame where the ghost or the key needs one.
 */
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

class BuildButtons : public TestGame {
protected:
    BuildButtons() { Begin(); }
};

TEST_F(BuildButtons, PressingWhileABuildingIsPositionedDoesNothingAndShowsNothing) {
    ASSERT_NE(PickUp(Kind::BALLISTA_TOWER, 2, 2), nullptr);
    ButtonOf(Kind::CANNON_TOWER).OnClick();
    app.Step(kFrame);
    // The one Building found is the ballista ghost itself; a second would mean that the cannon
    // button had made its own.
    EXPECT_EQ(engine::FindObjectsOfType<Building>().size(), 1u);
    EXPECT_EQ(Message(), "");
}

TEST_F(BuildButtons, AtNightEveryButtonRefusesBeforeAnyPriceTest) {
    clock->isNight = true;
    // With the clock component switched off, its own update cannot turn the flag set above back to
    // day.
    clock->SetEnabled(false);
    // Without wood a price test made first would answer "Not Enough Woods", so the night message
    // proves the order of the tests.
    money->woods = 0;
    ButtonOf(Kind::BARRACK).OnClick();
    EXPECT_EQ(Message(), "Cannot build during the night");
    EXPECT_FALSE(game->isBuildingUnderPlacement);
}

struct Means {
    int woods, crystals;
    const char* message;  // empty: picked up
};

class BuildButtonMeans : public BuildButtons, public ::testing::WithParamInterface<Means> {};

// Prices are 100 wood and 50 crystals. A balance of exactly 100 and 50 picks up, 99 or 49 is one
// short, and with 99 and 49 both are short but the message names wood.
TEST_P(BuildButtonMeans, ExactlyEnoughIsEnoughAndWoodIsTestedFirst) {
    const Means m = GetParam();
    money->woods = m.woods;
    money->crystals = m.crystals;
    ButtonOf(Kind::WIZARD_TOWER).OnClick();  // 100 wood, 50 crystals
    app.Step(kFrame);
    EXPECT_EQ(Message(), m.message);
    EXPECT_EQ(Ghost() != nullptr, std::string(m.message).empty());
    EXPECT_EQ(game->isBuildingUnderPlacement, std::string(m.message).empty());
    EXPECT_EQ(money->woods, m.woods) << "nothing is charged at pick-up";
}

INSTANTIATE_TEST_SUITE_P(Balances, BuildButtonMeans,
                         ::testing::Values(Means{100, 50, ""}, Means{99, 50, "Not Enough Woods"},
                                           Means{100, 49, "Not Enough Crystals"},
                                           Means{99, 49, "Not Enough Woods"}));

TEST_F(BuildButtons, TheQuickKeyPicksUpEvenWhileTheButtonIsNotInteractable) {
    BuildingButton& button = ButtonOf(Kind::CASTLE);
    button.quickAction = GameAction::Build1;
    button.GetComponent<engine::ui::Button>()->interactable = false;
    // The press and the release each get a frame of their own. The ghost must come from the key
    // alone, as the button's own component is not interactable.
    engine::Input::PressKey(engine::Key::Num1);
    app.Step(kFrame);
    engine::Input::ReleaseKey(engine::Key::Num1);
    app.Step(kFrame);
    ASSERT_NE(Ghost(), nullptr);
    EXPECT_EQ(Ghost()->type, Kind::CASTLE);
    EXPECT_EQ(Ghost()->buildingButton, &button);
}

TEST_F(BuildButtons, HoveringWithTooLittleWoodPaintsOnlyTheWoodPriceRed) {
    BuildingButton& button = ButtonOf(Kind::BALLISTA_TOWER);
    // One less than the ballista's 100 wood, while the crystals still cover their price, so one
    // text turns red and the other stays white.
    money->woods = 99;
    button.HoverOver();
    EXPECT_EQ(button.woodPriceText->color, engine::Color::Red());
    EXPECT_EQ(button.crystalPriceText->color, engine::Color::White());
    EXPECT_TRUE(button.overPanel->activeSelf());
    button.HoverExit();
    EXPECT_FALSE(button.overPanel->activeSelf());
}

TEST_F(BuildButtons, PriceTextsShowPlainDigitsAndFollowEveryChange) {
    BuildingButton& button = ButtonOf(Kind::CANNON_TOWER);
    EXPECT_EQ(button.woodPriceText->text, "100");
    // One increase is 12 percent on both prices: 1200 becomes 1344 and the untouched 50 crystals
    // become 56. The decrease takes the same step back, 1344 to 1200, and the texts are rewritten
    // each time without a separate refresh.
    button.woodPrice = 1200;
    button.IncreasePrice();
    EXPECT_EQ(button.woodPriceText->text, "1344");
    EXPECT_EQ(button.crystalPriceText->text, "56");
    button.DecreasePrice();
    EXPECT_EQ(button.woodPriceText->text, "1200");
}

}  // namespace
