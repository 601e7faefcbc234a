/*
 * Checks the wood, crystal and essence balances together with the labels that show them. The
 * fixture builds a currency manager with three text labels and runs one frame; the tests then
 * change a balance through the Add methods and compare both number and text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy/CurrencyManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/ui/Text.hpp"

namespace {

class Currencies : public ::testing::Test {
protected:
    Currencies() {
        auto& go = engine::GameObject::Create("currencies");
        money = go.AddComponent<CurrencyManager>();
        money->woodText = go.AddComponent<engine::ui::Text>();
        money->crystalText = engine::GameObject::Create("c").AddComponent<engine::ui::Text>();
        money->essenceText = engine::GameObject::Create("e").AddComponent<engine::ui::Text>();
        app.Step(0.016f);
    }
    engine::Application app;
    engine::Ref<CurrencyManager> money;
};

TEST_F(Currencies, TheSceneStartsWith150Wood150CrystalsAndNoEssences) {
    EXPECT_EQ(CurrencyManager::instance, money);
    EXPECT_EQ(money->woods, 150);
    EXPECT_EQ(money->crystals, 150);
    EXPECT_EQ(money->essences, 0);
    EXPECT_EQ(money->woodText->text, "150");
    EXPECT_EQ(money->essenceText->text, "0");
}

TEST_F(Currencies, AddingRewritesTheLabelInSuffixNotationAndMayGoNegative) {
    money->AddCrystal(1849);
    // 150 + 1849 = 1999, and the label cuts digits off instead of rounding to 2.00K.
    EXPECT_EQ(money->crystalText->text, "1.99K");
    money->AddWood(-5150);
    EXPECT_EQ(money->woods, -5000);
    // A negative balance is written out in full, without a suffix.
    EXPECT_EQ(money->woodText->text, "-5000");
}

TEST_F(Currencies, ABalanceStopsAtTheEndsOfTheRangeInsteadOfWrapping) {
    money->AddEssence(std::numeric_limits<std::int32_t>::max());
    // The balance already stands at 2147483647, so this addition has to leave it there.
    money->AddEssence(10);
    EXPECT_EQ(money->essences, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(money->essenceText->text, "2.14B");
}

}  // namespace
