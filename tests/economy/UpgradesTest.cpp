/*
 * Checks the five upgrades bought with essences: their prices and bonuses per level, the four
 * labels of each row, refused purchases, and the effect on the rest of the game. Tests either set
 * a level directly and call a Set method to recompute price, bonus and labels, or go through a Buy
 * method, which also takes the essences. A level written directly shows nowhere until such a
 * recomputation. Attack speed and player damage share one price rule; the other three have their
 * own.
 */
#include "economy/Upgrades.hpp"

#include "world/TestGame.hpp"

namespace {
using namespace test_game;

class UpgradesTest : public TestGame {
protected:
    UpgradesTest() {
        auto& holder = engine::GameObject::Create("upgrades");
        upgrades = holder.AddComponent<Upgrades>();
        upgrades->upgradeWindow = engine::GameObject::Create("window");
        upgrades->upgradeWindow->SetActive(false);
        for (UpgradeStuff* u : All()) {
            // The top level shows in the labels as the 20 of "1/20" and stops purchases there.
            u->maxLevel = 20;
            u->lvlText = Label("level");
            u->priceText = Label("price");
            u->currentValueText = Label("current");
            u->nextValueText = Label("next");
        }
        Begin();
    }

    // The pointers lead into the component itself, so a level written through them is the one the
    // Set and Buy methods use.
    std::vector<UpgradeStuff*> All() {
        return {&upgrades->atkSpeed, &upgrades->playerDmg, &upgrades->zombieHp, &upgrades->buildingHeal,
                &upgrades->slow};
    }
    static engine::Ref<engine::ui::Text> Label(const char* name) {
        return engine::GameObject::Create(name).AddComponent<engine::ui::Text>();
    }
    // The order is level, price, current value, next value; tests that look at index 2 mean the
    // current value.
    static std::vector<std::string> Labels(const UpgradeStuff& u) {
        return {u.lvlText->text, u.priceText->text, u.currentValueText->text, u.nextValueText->text};
    }
    // Sets the balance by adding the difference, which is negative when the balance has to fall:
    // from 100000 to 0 it adds -100000.
    void Essences(std::int32_t n) { money->AddEssence(n - money->essences); }

    engine::Ref<Upgrades> upgrades;
};

// One row of expected values for a level. atkPrice serves both attack speed and player damage; the
// bonuses that are plain multiples of the level are computed in the test.
struct LevelCase {
    std::int32_t level;
    float atkPrice, atkBonus, dmgBonus, hpPrice, healPrice, slowPrice;
};

// The price rule of the player's upgrades flattens at level 15, the damage
// multiplier doubles at 5, 15 and 30.
TEST_F(UpgradesTest, PricesAndBonusesFollowTheirRulesAtLowAndHighLevels) {
    // Level 15 worked out: the player's price is 10 + 6 * 15 = 100 and stays there, and the damage
    // is (15 + 1) * 4 = 64, the 4 coming from the doublings at 5 and 15. The other prices keep
    // climbing: 50 * 16 = 800, 40 + 30 * 15 = 490 and 20 + 50 * 15 = 770.
    const LevelCase cases[] = {
        {0, 10, 0, 1, 50, 40, 20},       {1, 16, 5, 2, 100, 70, 70},        {2, 22, 10, 3, 150, 100, 120},
        {4, 34, 20, 5, 250, 160, 220},   {5, 40, 25, 12, 300, 190, 270},    {10, 70, 50, 22, 550, 340, 520},
        {14, 94, 70, 30, 750, 460, 720}, {15, 100, 75, 64, 800, 490, 770},  {29, 100, 145, 120, 1500, 910, 1470},
        {30, 100, 150, 248, 1550, 940, 1520}, {40, 100, 200, 328, 2050, 1240, 2020},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Levels above the top level of 20 work here because nothing is bought; the rules
        // themselves do not stop at it.
        for (UpgradeStuff* u : All()) u->level = c.level;
        upgrades->SetAll();
        EXPECT_EQ(upgrades->atkSpeed.basePrice, c.atkPrice);
        EXPECT_EQ(upgrades->playerDmg.basePrice, c.atkPrice);
        EXPECT_EQ(upgrades->atkSpeed.bonus, c.atkBonus);
        EXPECT_EQ(upgrades->playerDmg.bonus, c.dmgBonus);
        EXPECT_EQ(upgrades->zombieHp.basePrice, c.hpPrice);
        EXPECT_EQ(upgrades->zombieHp.bonus, 5 * c.level);
        EXPECT_EQ(upgrades->buildingHeal.basePrice, c.healPrice);
        EXPECT_EQ(upgrades->buildingHeal.bonus, 4 * c.level);
        EXPECT_EQ(upgrades->slow.basePrice, c.slowPrice);
        EXPECT_EQ(upgrades->slow.bonus, 3 * c.level);
    }
}

TEST_F(UpgradesTest, OneEssenceTooFewIsRefusedAndExactlyEnoughBuysTheLevel) {
    // The first level costs 10, so 9 is one short; the refusal must leave both level and balance
    // alone.
    Essences(9);
    upgrades->BuyAtkSpeed();
    EXPECT_EQ(Message(), "Not enough essences");
    EXPECT_EQ(messages->messageText->color.r, 1);
    EXPECT_EQ(messages->messageText->color.g, 0);
    EXPECT_EQ(upgrades->atkSpeed.level, 0);
    EXPECT_EQ(money->essences, 9);

    Essences(10);
    upgrades->BuyAtkSpeed();
    EXPECT_EQ(money->essences, 0);
    EXPECT_EQ(upgrades->atkSpeed.level, 1);
    // The labels already show the next purchase: 10 + 6 * 1 = 16 essences for a step from 5 to 10
    // percent.
    EXPECT_EQ(Labels(upgrades->atkSpeed), (std::vector<std::string>{"1/20", "16", "+5%", "+10%"}));
    EXPECT_EQ(Upgrades::AttackSpeedBonus(), 5);
}

// What weakens enemies is a minus; what helps the player, the dawn repair
// included, a plus.
TEST_F(UpgradesTest, EveryRowSignsItsFigureByWhomItHelps) {
    for (UpgradeStuff* u : All()) u->level = 2;
    upgrades->SetAll();
    // At level 2 the repair gives 4 * 2 = 8 percent, the next level 12, for 40 + 30 * 2 = 100
    // essences.
    EXPECT_EQ(Labels(upgrades->buildingHeal), (std::vector<std::string>{"2/20", "100", "+8%", "+12%"}));
    EXPECT_EQ(Labels(upgrades->zombieHp)[2], "-10%");
    EXPECT_EQ(Labels(upgrades->slow)[2], "+6%");
}

TEST_F(UpgradesTest, TheDamageLabelsLagTheMultiplierFromLevelFive) {
    upgrades->playerDmg.level = 4;
    upgrades->SetPlayerDmg();
    EXPECT_EQ(Labels(upgrades->playerDmg), (std::vector<std::string>{"4/20", "34", "5x", "6x"}));
    EXPECT_EQ(Upgrades::PlayerDamageBonus(), 5);
    Essences(34);
    upgrades->BuyPlayerDamage();
    // The label shows level + 1, here 6, while the multiplier in force is doubled from level 5 on:
    // 6 * 2 = 12.
    EXPECT_EQ(Labels(upgrades->playerDmg), (std::vector<std::string>{"5/20", "40", "6x", "7x"}));
    EXPECT_EQ(Upgrades::PlayerDamageBonus(), 12);
}

TEST_F(UpgradesTest, AtTheTopLevelARichPlayerBuysNothingAndHearsNothingButAPoorOneHearsThePrice) {
    upgrades->slow.level = upgrades->slow.maxLevel;
    upgrades->SetSlow();
    // Far more than the price of 20 + 50 * 20 = 1020, so only the top level can stop this
    // purchase.
    Essences(100000);
    upgrades->BuySlow();
    EXPECT_EQ(upgrades->slow.level, 20);
    EXPECT_EQ(money->essences, 100000);
    EXPECT_EQ(Message(), "");

    // The balance is checked before the top level, so a player who cannot pay gets the message
    // even with nothing left to buy.
    Essences(0);
    upgrades->BuySlow();
    EXPECT_EQ(Message(), "Not enough essences");
}

TEST_F(UpgradesTest, TheWindowOpensWithTheNKeyOnlyOnceAGreatHallStands) {
    engine::Input::PressKey(engine::Key::N);
    app.Step(kFrame);
    EXPECT_EQ(Message(), "You need to build a Great Hall first");
    EXPECT_FALSE(upgrades->upgradeWindow->activeSelf());
    // The key has to come up first, so that the press further down is a new one.
    engine::Input::ReleaseKey(engine::Key::N);
    app.RunFor(3, kFrame);

    Rich();
    ASSERT_NE(Drop(Kind::GREAT_HALL, 2, 2), nullptr);
    upgrades->atkSpeed.level = 3;  // restored by a load, say: opening recomputes
    engine::Input::PressKey(engine::Key::N);
    app.Step(kFrame);
    EXPECT_TRUE(upgrades->upgradeWindow->activeSelf());
    EXPECT_EQ(upgrades->atkSpeed.lvlText->text, "3/20");
}

// The bonuses reach the behaviours that apply them as soon as they change.
TEST_F(UpgradesTest, PurchasesReachTheDawnHealAndTheEnemies) {
    // The level 0 prices of repair, slowing and enemy hit points, in the order they are bought;
    // the balance ends at exactly 0.
    Essences(40 + 20 + 50);
    upgrades->BuyBuildingHeal();
    upgrades->BuySlow();
    upgrades->BuyZombieHp();
    // No frame is stepped after the purchases, so each Buy must hand its bonus over itself rather
    // than leave it to a later update.
    EXPECT_EQ(clock->buildingHealBonus, 4);
    EXPECT_EQ(spawner->slowBonus, 3);
    EXPECT_EQ(spawner->enemyHitPointBonus, 5);
    EXPECT_EQ(money->essences, 0);
}

}  // namespace
