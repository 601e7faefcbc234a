// Panels stacked over each other: only the top-most shown one is drawn and
// takes the pointer; the one below comes back when it closes.
#include "UiFixture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/StackedPanel.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class StackedPanelTest : public ui_test::UiTest {
protected:
    Canvas& Panel(const char* name, int order) {
        Canvas& panel = MakeCanvas(name, order);
        panel.gameObject().AddComponent<StackedPanel>();
        ImageAt(std::string(name) + "Body", panel, {100, 100}, {400, 300});
        return panel;
    }
    GameObject* HitAtCentre() {
        std::vector<RaycastResult> hits = EventSystem::current().RaycastAll(Px(300, 250));
        return hits.empty() ? nullptr : hits.front().gameObject;
    }

    Canvas& shop = Panel("Shop", 400);
    Canvas& deposit = Panel("Deposit", 500);
    Canvas& card = Panel("Card", 510);
};

TEST_F(StackedPanelTest, OnlyTheTopMostShownPanelIsDrawnAndHit) {
    struct Stack {
        bool deposit, card;
        const char* hit;  // what a tap at the centre reaches
        bool shopDrawn;
    };
    // The shop's packs never show through the panels over it, and come back when they close.
    const Stack stacks[] = {
        {false, false, "ShopBody", true},
        {true, false, "DepositBody", false},
        {false, true, "CardBody", false},
        {true, true, "CardBody", false},
        {false, false, "ShopBody", true},
    };
    for (const Stack& stack : stacks) {
        deposit.gameObject().SetActive(stack.deposit);
        card.gameObject().SetActive(stack.card);
        Step();
        EXPECT_EQ(shop.enabled(), stack.shopDrawn) << stack.hit;
        EXPECT_EQ(deposit.isActiveAndEnabled(), stack.deposit && !stack.card) << stack.hit;
        ASSERT_NE(HitAtCentre(), nullptr);
        EXPECT_EQ(HitAtCentre()->name, stack.hit);
    }
}

TEST_F(StackedPanelTest, ARemovedPanelUncoversTheOneBelow) {
    Step();
    Destroy(card.gameObject());
    Destroy(deposit.gameObject());
    Step();
    EXPECT_TRUE(shop.enabled());
}

}  // namespace
