/*
 * Checks when a producer building pays out, into which balance, and what its floating label shows.
 * The fixture registers a small label prefab, places a producer that uses it, and switches the
 * clock off so that night flag and speed stay as a test sets them. Most tests step the game in
 * quarter seconds and note the moments at which the wood balance changes.
 */
#include "economy/ResourceAnim.hpp"
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

constexpr float kQuarter = 0.25f;  // an exact frame length keeps the timer sums exact

class Production : public TestGame {
protected:
    Production() {
        engine::Prefab::Register("Test/Label", [](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>().color = engine::Color(0.2f, 0.4f, 0.6f, 1);
            root.AddComponent<ResourceAnim>().text =
                engine::GameObject::Create("text", &root.transform()).AddComponent<engine::ui::Text>();
        });
        auto& mill = engine::GameObject::Create("mill", engine::Vec2{2, 2});
        producer = mill.AddComponent<ProduceCurrency>();
        producer->productionAmount = 10;
        producer->productionPrefab = "Test/Label";
        Begin();
        // With a base interval of 5 s, a timer at 3 leaves 2 s until the first payout.
        producer->timer = 3;       // as placed: the first frame has passed
        clock->SetEnabled(false);  // the tests set the time of day themselves
        // Taken after the game has begun, so the expectations below are relative to whatever wood
        // there is by then.
        start = money->woods;
    }

    // Seconds after the start at which wood came in, over the given span.
    std::vector<float> ProductionTimes(float seconds, float frame = kQuarter) {
        std::vector<float> times;
        float elapsed = 0;
        while (elapsed < seconds) {
            // A payout is noticed only through the wood balance, so this helper cannot see
            // crystals coming in.
            int before = money->woods;
            app.Step(frame);
            elapsed += frame;
            if (money->woods != before) times.push_back(elapsed);
        }
        return times;
    }

    engine::Ref<ProduceCurrency> producer;
    int start = 0;
};

TEST_F(Production, TheFirstComes2SecondsAfterPlacementThenEvery5) {
    // The timer has to exceed 5, not just reach it: 3 + 2 = 5 is not enough, 3 + 2.25 is. It then
    // restarts from 0, so the next payouts follow 5.25 s apart, at 7.5 and 12.75.
    EXPECT_EQ(ProductionTimes(14), (std::vector<float>{2.25f, 7.5f, 12.75f}));
    EXPECT_EQ(money->woods, start + 30);
}

TEST_F(Production, TheIntervalFollowsTheClockSpeed) {
    EXPECT_FLOAT_EQ(producer->Interval(DayNightManager::kNormalSpeed), 5);
    EXPECT_FLOAT_EQ(producer->Interval(DayNightManager::kFastSpeed), 0.5f);
    EXPECT_FLOAT_EQ(producer->Interval(0), 5) << "a clock frozen by the tutorial keeps the base interval";
    EXPECT_FLOAT_EQ(producer->Interval(DayNightManager::kNightSpeed), 5);

    clock->timeMultiplier = DayNightManager::kFastSpeed;
    producer->timer = 0;
    // The interval is 0.5 s here, and the first eighth-second step beyond it is 0.625, which
    // repeats because the timer restarts from 0.
    EXPECT_EQ(ProductionTimes(2, 0.125f), (std::vector<float>{0.625f, 1.25f, 1.875f}));
}

TEST_F(Production, NothingAtNightAndOnceAtOnceOnTheFirstDayFrame) {
    clock->isNight = true;
    EXPECT_TRUE(ProductionTimes(30).empty());
    EXPECT_GT(producer->timer, 30) << "the timer keeps running through the night";
    clock->isNight = false;
    // After the night the timer is several intervals overdue, yet it pays once and restarts; the
    // missed payouts are not made up.
    EXPECT_EQ(ProductionTimes(1), (std::vector<float>{0.25f}));
    EXPECT_EQ(money->woods, start + 10);
}

TEST_F(Production, WhilePausedTheTimerDoesNotAdvance) {
    game->isPaused = true;
    app.RunFor(10, kQuarter);
    EXPECT_EQ(producer->timer, 3);
    EXPECT_EQ(money->woods, start);
}

TEST_F(Production, CrystalMinesFeedTheCrystalBalance) {
    producer->type = CurrencyManager::CurrencyType::CRYSTAL;
    int crystals = money->crystals;
    // 2.5 s include the payout at 2.25 but not the next one at 7.5.
    app.RunFor(2.5f, kQuarter);
    EXPECT_EQ(money->crystals, crystals + 10);
    EXPECT_EQ(money->woods, start);
}

TEST_F(Production, TheFloatingLabelShowsTheExactAmountRisesAndFades) {
    producer->productionAmount = 1500;
    // A timer of 10 is overdue, so the very next frame pays out and creates the label.
    producer->timer = 10;
    app.Step(kQuarter);
    auto labels = engine::FindObjectsOfType<ResourceAnim>();
    ASSERT_EQ(labels.size(), 1u);
    engine::Ref<ResourceAnim> label(labels[0]);
    EXPECT_EQ(&label->transform().parent()->gameObject(), &producer->gameObject());
    app.Step(kQuarter);
    // The label spells the amount out, unlike the balance labels, which would show 1.50K.
    EXPECT_EQ(label->text->text, "+1500");
    EXPECT_FLOAT_EQ(label->transform().localPosition().y, 0.75f);
    EXPECT_FLOAT_EQ(label->text->color.a, 0.75f);
    // Fading changes only the alpha; the sprite keeps the red, green and blue given by the prefab.
    EXPECT_EQ(label->sr->color, engine::Color(0.2f, 0.4f, 0.6f, 0.75f));
    app.RunFor(1, kQuarter);
    EXPECT_FLOAT_EQ(label->transform().localPosition().y, 1.5f);
    EXPECT_EQ(label->text->color.a, 0);
}

}  // namespace
