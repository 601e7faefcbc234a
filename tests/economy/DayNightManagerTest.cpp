/*
 * Runs the day and night clock frame by frame and checks its speed, its change of day and the
 * labels, dial and overlay it drives. The clock counts up to 360, with nightfall on the way and
 * dawn at the wrap, which raises the day number and sets the time back to 0. Tests that need a
 * late hour write the clock's fields directly instead of waiting. The night flag and the
 * multiplier are separate from the time, so a jump into the night has to set the flag as well.
 */
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

class DayNight : public TestGame {
protected:
    // The clock's labels, images and buttons are wired up before Begin, so they are in place when
    // the game starts.
    DayNight() {
        clock->dayNumText = engine::GameObject::Create("day").AddComponent<engine::ui::Text>();
        clock->fogImage = engine::GameObject::Create("fog").AddComponent<engine::ui::Image>();
        clock->fogImage->color = engine::Color::Clear();
        auto& dial = engine::GameObject::Create("dial");
        // A start other than 0 lets the dial test tell an angle counted from the starting one, 90
        // - time, from a plain -time.
        dial.transform().SetLocalRotation(90);
        clock->dayNightTransform = dial;
        clock->speedButton = engine::GameObject::Create("speed").AddComponent<engine::ui::Button>();
        clock->speedButton2 = engine::GameObject::Create("speed2").AddComponent<engine::ui::Button>();
        Begin();
    }

    // Frames run until the condition holds (at most limit frames).
    int FramesUntil(const std::function<bool()>& condition, int limit = 100000) {
        int frames = 0;
        // The condition is asked before each step, so one that already holds costs 0 frames.
        // Reaching the limit just returns it, which the callers' checks on the count then reject.
        while (!condition() && frames < limit) {
            app.Step(kFrame);
            ++frames;
        }
        return frames;
    }

    // Puts the clock just before nightfall.
    void Dusk(float time = DayNightManager::kNightStart - 0.001f) { clock->time = time; }

    std::string DayLabel() const { return clock->dayNumText->text; }
};

TEST_F(DayNight, ADayLasts180SecondsAtNormalSpeedAnd9SpedUp) {
    int frames = FramesUntil([&] { return clock->isNight; });
    // The loop has to count exactly 180 * 64 = 11520 frames.
    EXPECT_EQ(frames + 1, 180 * 64 + 1) << "night begins in the first frame after 180 s";
}

TEST_F(DayNight, TheSpeedUpMakesTheDayLast9Seconds) {
    clock->FastenTimeSpeed();
    ASSERT_EQ(clock->timeMultiplier, DayNightManager::kFastSpeed);
    int frames = FramesUntil([&] { return clock->isNight; });
    // 180 s shrunk to 9 s is a twentyfold speed-up; the count may be off by two frames.
    EXPECT_NEAR(frames * kFrame, 9.0f, 2 * kFrame);
}

TEST_F(DayNight, ANightLasts150SecondsAndTheDawnWrapsTheClock) {
    Dusk();
    app.Step(kFrame);
    ASSERT_TRUE(clock->isNight);
    EXPECT_EQ(clock->timeMultiplier, DayNightManager::kNightSpeed);
    EXPECT_FALSE(clock->speedButton->interactable);
    // The frame that brought nightfall is not counted; the tolerance of 0.1 s is about six frames.
    int frames = FramesUntil([&] { return !clock->isNight; });
    EXPECT_NEAR(frames * kFrame, 150.0f, 0.1f);
    EXPECT_EQ(clock->dayNum, 2);
    // What the last frame overshot past 360 is dropped, not carried into the new day.
    EXPECT_EQ(clock->time, 0);
    EXPECT_TRUE(clock->speedButton2->interactable);
}

TEST_F(DayNight, TheWrapAndTheDayStartHappenInOneFrame) {
    money->AddWood(1000);
    Building* barrack = Drop(Kind::BARRACK, 2, 2);
    ASSERT_NE(barrack, nullptr);
    barrack->health = 120;
    clock->buildingHealBonus = 8;
    clock->time = 359.5f;
    // Nightfall was skipped by the jump to 359.5, so the flag and speed it would have set are set
    // by hand.
    clock->isNight = true;
    clock->timeMultiplier = DayNightManager::kNightSpeed;
    app.Step(kFrame);
    float fogBefore = clock->fogImage->color.a;
    // The overlay must be visible here, or the last check could not tell a kept alpha from one
    // reset to 0.
    ASSERT_GT(fogBefore, 0);
    clock->timeMultiplier = DayNightManager::kFastSpeed;  // one frame now carries the clock past 360
    app.Step(kFrame);

    EXPECT_EQ(clock->dayNum, 2);
    EXPECT_EQ(DayLabel(), "DAY 2");
    EXPECT_EQ(clock->time, 0);
    EXPECT_FALSE(clock->isNight);
    EXPECT_EQ(clock->timeMultiplier, DayNightManager::kNormalSpeed) << "the speed-up ends at dawn";
    // The heal bonus is not a flat amount: with a bonus of 8 the barrack gains 16, from 120 to
    // 136.
    EXPECT_FLOAT_EQ(barrack->health, 136);
    EXPECT_EQ(clock->fogImage->color.a, fogBefore) << "the overlay keeps its last dawn alpha";
}

TEST_F(DayNight, AFrameEndingExactlyOn360KeepsTheDayTheNextOneTurnsIt) {
    // At multiplier 1 a night frame adds two steps of 1/64: sums exact in binary.
    clock->isNight = true;
    clock->timeMultiplier = 1;
    // The start is 360 - 2/64 = 359.96875, so one frame lands on 360 exactly and the day turns
    // only when the time goes beyond it.
    clock->time = DayNightManager::kDayLength - 2 * kFrame;
    app.Step(kFrame);
    ASSERT_EQ(clock->time, DayNightManager::kDayLength);
    EXPECT_EQ(clock->dayNum, 1) << "360 itself is still the old day";
    EXPECT_TRUE(clock->isNight);

    app.Step(kFrame);
    EXPECT_EQ(clock->dayNum, 2);
    EXPECT_EQ(clock->time, 0);
    EXPECT_FALSE(clock->isNight);
}

TEST_F(DayNight, TheFreshLabelIsUpperCaseARestoredOneMixedCase) {
    EXPECT_EQ(DayLabel(), "DAY 1");
    clock->dayNum = 7;
    // SetText writes the mixed-case form; the dawn below writes capitals again.
    clock->SetText();
    EXPECT_EQ(DayLabel(), "Day 7");
    clock->time = DayNightManager::kDayLength - 0.001f;
    clock->isNight = true;
    app.Step(kFrame);
    EXPECT_EQ(DayLabel(), "DAY 8");
}

TEST_F(DayNight, MaxDaysRecordsTheBestNightAndNeverDecreases) {
    clock->dayNum = 3;
    Dusk();
    app.Step(kFrame);
    EXPECT_EQ(engine::Prefs::GetInt("MAX_DAYS"), 3);

    engine::Prefs::SetInt("MAX_DAYS", 10);
    clock->time = 0;
    // The first nightfall left the flag set; without clearing it the second Dusk would not bring a
    // new nightfall to record.
    clock->isNight = false;
    Dusk();
    app.Step(kFrame);
    EXPECT_EQ(engine::Prefs::GetInt("MAX_DAYS"), 10);
}

TEST_F(DayNight, TheSpeedButtonTogglesByDayOnlyAndUnfreezesAStoppedClock) {
    clock->FastenTimeSpeed();
    clock->FastenTimeSpeed();
    EXPECT_EQ(clock->timeMultiplier, DayNightManager::kNormalSpeed);
    // From a standstill the button goes to normal speed, not to the fast one.
    clock->timeMultiplier = 0;
    clock->FastenTimeSpeed();
    EXPECT_EQ(clock->timeMultiplier, DayNightManager::kNormalSpeed);
    Dusk();
    app.Step(kFrame);
    // By night the press is ignored and the night speed stays.
    clock->FastenTimeSpeed();
    EXPECT_EQ(clock->timeMultiplier, DayNightManager::kNightSpeed);
}

TEST_F(DayNight, TheOverlayDarkensAtDuskAndBrightensAtDawn) {
    // 170 lies halfway through the darkening and 345 halfway through the brightening, hence an
    // alpha of 0.5 at both.
    clock->time = 170;
    app.Step(kFrame);
    EXPECT_NEAR(clock->fogImage->color.a, 0.5f, 0.01f);
    clock->time = 345;
    clock->isNight = true;
    app.Step(kFrame);
    EXPECT_NEAR(clock->fogImage->color.a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(clock->dayNightTransform->transform().localRotation(), 90 - clock->time);
}

TEST_F(DayNight, WhilePausedTheClockDialAndOverlayStandStill) {
    // In mid-fade a clock that still ran would change the alpha as well as the time and the angle.
    clock->time = 170;
    app.Step(kFrame);
    game->PauseMenu();
    float time = clock->time, alpha = clock->fogImage->color.a;
    float angle = clock->dayNightTransform->transform().localRotation();
    game->isPaused = true;
    engine::Time::SetTimeScale(1);  // even with game time running, the pause flag stops the clock
    app.RunFrames(30, kFrame);
    EXPECT_EQ(clock->time, time);
    EXPECT_EQ(clock->fogImage->color.a, alpha);
    EXPECT_EQ(clock->dayNightTransform->transform().localRotation(), angle);
}

}  // namespace
