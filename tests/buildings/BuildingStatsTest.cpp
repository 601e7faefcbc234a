/*
 * Places buildings in a running game and checks their hit points, upgrades, panels, destruction,
 * healing and save text. The fixture starts the game and provides means; a test then drops a
 * building, acts on it through the calls the game uses, and reads the building, its panel and the
 * shared balance. Upgrades go through the open panel, so the building is clicked first. Some tests
 * run a frame after the action, because their effects are looked at only once it has passed.
 */
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

class BuildingStats : public TestGame {
protected:
    BuildingStats() {
        Begin();
        Rich();
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    Building& Place(Kind kind, int x = 2, int y = 2) {
        Building* b = Drop(kind, x, y);
        EXPECT_NE(b, nullptr);
        return *b;
    }

    // Opens the panel, as a tap on the building does, and presses upgrade.
    void Upgrade(Building& b) {
        b.OnClick();
        b.OnClickUpgrade();
    }

    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t->text; }
};

TEST_F(BuildingStats, ABallistaStartsAt50HpDealing3AndOneUpgradeGivesFull75Dealing5) {
    Building& ballista = Place(Kind::BALLISTA_TOWER);
    EXPECT_EQ(ballista.health, 50);
    EXPECT_EQ(Text(ballista.statPanel->stat2Current), "3");
    // Read after the placing, so the differences below hold the upgrade's cost alone.
    int woods = money->woods, crystals = money->crystals;

    Upgrade(ballista);

    EXPECT_EQ(ballista.level, 2);
    EXPECT_EQ(ballista.health, 75);
    EXPECT_EQ(ballista.maxHealth, 75);
    EXPECT_EQ(Text(ballista.statPanel->stat2Current), "5");
    EXPECT_EQ(Text(ballista.statPanel->stat1Current), "75");
    EXPECT_EQ(Text(ballista.statPanel->stat1Next), "125");
    EXPECT_EQ(woods - money->woods, 200);
    EXPECT_EQ(crystals - money->crystals, 100);
    EXPECT_EQ(Text(ballista.statPanel->woodUpgradePriceText), "300") << "the panel shows the next price";
    // The objects are indexed by level minus one, so level 2 shows index 1 and hides index 0.
    EXPECT_TRUE(ballista.levelObjects[1]->activeSelf());
    EXPECT_FALSE(ballista.levelObjects[0]->activeSelf());
}

TEST_F(BuildingStats, ADamagedCannonComesBackFullAtTheNextLevel) {
    Building& cannon = Place(Kind::CANNON_TOWER);
    cannon.TakeDamage(35);
    // 75 hit points less 35 leave 40. Damage makes the bar's parent visible, and the full health
    // after the upgrade hides it again.
    ASSERT_EQ(cannon.health, 40);
    EXPECT_TRUE(cannon.healthBar->transform().parent()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(cannon.healthBar->fillAmount, 40.0f / 75.0f);

    Upgrade(cannon);

    EXPECT_EQ(cannon.health, 100);
    EXPECT_EQ(cannon.maxHealth, 100);
    EXPECT_FALSE(cannon.healthBar->transform().parent()->gameObject().activeSelf());
}

TEST_F(BuildingStats, ALevelSevenTowerShowsNoNextValuesNoPriceAndRefusesUpgrades) {
    Building& wizard = Place(Kind::WIZARD_TOWER);
    // Six upgrades lead from level 1 to level 7, the last one.
    for (int i = 0; i < 6; ++i) Upgrade(wizard);
    ASSERT_EQ(wizard.level, 7);
    EXPECT_FALSE(wizard.statPanel->stat1Next->gameObject().activeSelf());
    EXPECT_FALSE(wizard.statPanel->stat2Next->gameObject().activeSelf());
    EXPECT_FALSE(wizard.statPanel->crystalUpgradePriceText->transform().parent()->gameObject().activeSelf());
    EXPECT_TRUE(wizard.levelObjects[6]->activeSelf());
    int woods = money->woods;

    // The press at the last level must change neither the level nor the balance.
    Upgrade(wizard);

    EXPECT_EQ(wizard.level, 7);
    EXPECT_EQ(money->woods, woods);
}

TEST_F(BuildingStats, UpgradeRefusalsTestTheMeansBeforeTheNight) {
    Building& ballista = Place(Kind::BALLISTA_TOWER);
    clock->isNight = true;
    clock->SetEnabled(false);

    Upgrade(ballista);
    EXPECT_EQ(Message(), "Cannot upgrade at night");
    EXPECT_EQ(ballista.level, 1);

    app.RunFor(2);
    // One short of the 200 wood the upgrade costs. It is still night, so this message shows that
    // the means are tested first.
    money->woods = 199;
    Upgrade(ballista);
    EXPECT_EQ(Message(), "Not enough currency");
    EXPECT_EQ(ballista.level, 1);
    EXPECT_EQ(money->woods, 199);
}

TEST_F(BuildingStats, ThePanelPaintsEachUnaffordablePriceRed) {
    Building& barrack = Place(Kind::BARRACK);
    // 500 wood is just enough and stays white, while 499 crystals fall short and turn red.
    money->woods = 500;
    money->crystals = 499;
    barrack.OnClick();
    EXPECT_TRUE(barrack.statPanel->gameObject().activeSelf());
    EXPECT_EQ(barrack.statPanel->woodUpgradePriceText->color, engine::Color::White());
    EXPECT_EQ(barrack.statPanel->crystalUpgradePriceText->color, engine::Color::Red());
    barrack.Deselect();
    EXPECT_FALSE(barrack.statPanel->gameObject().activeSelf());
}

TEST_F(BuildingStats, UpgradingAMillRaisesItsProduction) {
    Plant(1, 1, Contents::TREE);
    Building& mill = Place(Kind::LUMBER);
    Upgrade(mill);
    // The production is kept in another component of the same object, so the upgrade has to reach
    // beyond Building.
    EXPECT_EQ(mill.GetComponent<ProduceCurrency>()->productionAmount, 15);
}

TEST_F(BuildingStats, TheCastleFallingEndsTheGameAndFreesItsTiles) {
    Building& castle = Place(Kind::CASTLE);
    // The Ref turns false once the building is destroyed, while the plain reference must not be
    // used after that.
    engine::Ref<Building> ref(castle);
    // Of 100 hit points 40 remain; the second hit takes exactly those, and reaching zero counts as
    // destroyed.
    castle.TakeDamage(60);
    EXPECT_TRUE(ref);
    castle.TakeDamage(40);
    app.Step(kFrame);

    EXPECT_FALSE(ref);
    EXPECT_TRUE(game->gameOverWindow->activeSelf());
    EXPECT_EQ(Message(), "Castle is destroyed");
    EXPECT_TRUE(game->allPlacedBuildings.empty());
    EXPECT_EQ(TileAt(2, 2).spec, Contents::NONE);
    app.RunFor(2);
    EXPECT_NE(Drop(Kind::BALLISTA_TOWER, 2, 2), nullptr) << "its tiles can be built on again";
}

TEST_F(BuildingStats, DestructionLowersTheButtonsPricesOnceEvenWhenHitTwiceInTheFrame) {
    Building& tower = Place(Kind::CANNON_TOWER);
    // Placing the tower raised the price from 100 to 112, which its destruction has to undo.
    ASSERT_EQ(ButtonOf(Kind::CANNON_TOWER).woodPrice, 112);

    // Both hits fall within one Update, so the second strikes a tower already at zero. Counted
    // twice, the wood price would fall past 100 to 89.
    struct DoubleHit : engine::Component {
        engine::Ref<Building> target;
        void Update() override {
            target->TakeDamage(1000);
            target->TakeDamage(1000);
        }
    };
    engine::GameObject::Create("hitter").AddComponent<DoubleHit>().target = tower;
    app.Step(kFrame);

    EXPECT_EQ(ButtonOf(Kind::CANNON_TOWER).woodPrice, 100);
    EXPECT_EQ(ButtonOf(Kind::CANNON_TOWER).crystalPrice, 50);
}

// The bonus is a percentage of maxHealth, not of the current health.
struct HealCase {
    float health, maxHealth;
    int bonus;
    float expected;
};

class DawnHeal : public BuildingStats, public ::testing::WithParamInterface<HealCase> {};

TEST_P(DawnHeal, RegainsTheBonusShareOfFullHitPointsUpToTheFull) {
    const HealCase c = GetParam();
    Building& barrack = Place(Kind::BARRACK);
    barrack.maxHealth = c.maxHealth;
    barrack.health = c.health;
    barrack.Heal(c.bonus);
    EXPECT_FLOAT_EQ(barrack.health, c.expected);
}

// 8 percent of 200 is 16, so 120 becomes 136, while 195 would reach 211 and stops at 200. 4
// percent of 87.5 is 3.5, which shows that fractions are kept.
INSTANTIATE_TEST_SUITE_P(Cases, DawnHeal,
                         ::testing::Values(HealCase{120, 200, 8, 136}, HealCase{200, 200, 8, 200},
                                           HealCase{195, 200, 8, 200}, HealCase{120, 200, 0, 120},
                                           HealCase{80, 87.5f, 4, 83.5f}));

TEST_F(BuildingStats, TheSaveRecordListsKindLevelHealthAndPosition) {
    Building& cannon = Place(Kind::CANNON_TOWER);
    Upgrade(cannon);
    // Health and position get fractions, and one coordinate is a negative whole number, to pin the
    // number format: 87.5 and 3.5 keep their fraction, -1 has no decimals, and a bar follows each
    // field, the last included.
    cannon.health = 87.5f;
    cannon.transform().SetPosition({3.5f, -1});
    EXPECT_EQ(cannon.SaveRecord(), "CANNON_TOWER|2|87.5|3.5|-1|");

    cannon.Save("BUILDING0");
    EXPECT_EQ(engine::Prefs::GetString("BUILDING0"), "CANNON_TOWER|2|87.5|3.5|-1|");
}

TEST_F(BuildingStats, TheCastlesPanelShowsItsHitPointsAndNoPrice) {
    Building& castle = Place(Kind::CASTLE);
    castle.OnClick();
    EXPECT_EQ(Text(castle.statPanel->stat1Current), "100");
    // The castle has no upgrade price at all, and pressing upgrade leaves it at level 1.
    EXPECT_FALSE(castle.GetUpgradePrice());
    castle.OnClickUpgrade();
    EXPECT_EQ(castle.level, 1);
}

}  // namespace
