/*
 * Steps an application by a fixed frame time and checks what tweens write, when they complete and
 * what ends them early. Since time moves only through these steps, durations and delays turn into
 * exact frame counts. The later tests use a chain in which one tween's completion starts the next,
 * and the last checks the easing curves directly, without an application.
 */
#include <algorithm>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Tween.hpp"
#include "engine/ui/detail/Tweener.hpp"
#include "gtest/gtest.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // A tween of 0.3 s takes 30 such frames. The frame counts in the tests are worked out from
    // this value and must change with it.
    static constexpr float kDt = 0.01f;
    Application app;
};

TEST_F(TweenTest, BackOutOvershootsThenSettlesOnTheEndValueAtTheDuration) {
    std::vector<float> values;
    int completedAtFrame = -1;
    int frame = 0;
    Tween::Value(0, 1, 0.3f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::OutBack)
        .OnComplete([&] { completedAtFrame = frame; });
    // The completion callback reads this same counter, so it records the number of the frame being
    // stepped, counted from 1.
    for (frame = 1; frame <= 40; ++frame) app.Step(kDt);

    ASSERT_EQ(values.size(), 30u);
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 1.05f);
    // Index 28 is the 29th frame, one before the end: the curve is still slightly above 1 and must
    // come down to exactly 1 on the 30th.
    EXPECT_LT(values[28], 1.01f);
    EXPECT_GT(values[28], 1.0f);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(completedAtFrame, 30);
}

TEST_F(TweenTest, BackInDipsBelowTheStartFirst) {
    float lowest = 0, last = -1;
    Tween::Value(1, 0, 0.2f, [&](float v) {
        // The value runs from 1 down to 0, so a curve that dips below its start gives values above
        // 1; that is why the maximum is kept.
        lowest = std::max(lowest, v);
        last = v;
    }).SetEase(Ease::InBack);
    app.RunFrames(20, kDt);
    EXPECT_GT(lowest, 1.0f);  // moves away from the end value before heading there
    EXPECT_EQ(last, 0.0f);
}

TEST_F(TweenTest, DelayHoldsTheTweenBack) {
    float value = -1;
    bool done = false;
    Tween::Value(0, 10, 1, [&](float v) { value = v; }).SetDelay(0.5f).OnComplete([&] { done = true; });
    // The delay takes 50 frames and the tween 100. After 49 the setter has not been called, after
    // 149 the tween is still running, and the 150th frame completes it.
    app.RunFrames(49, kDt);
    EXPECT_EQ(value, -1);
    app.RunFrames(100, kDt);
    EXPECT_FALSE(done);
    app.Step(kDt);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, StopPreventsCompletion) {
    float value = 0;
    bool done = false;
    Tween t = Tween::Value(0, 1, 0.5f, [&](float v) { value = v; }).OnComplete([&] { done = true; });
    app.RunFrames(10, kDt);
    t.Stop();
    float stoppedAt = value;
    app.RunFrames(100, kDt);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(value, stoppedAt);
    EXPECT_EQ(app.GetSystem<Tweener>().runningCount(), 0u);
}

TEST_F(TweenTest, ScaledTweensFreezeWithTheGameUnscaledOnesDoNot) {
    float scaled = 0, unscaled = 0;
    Tween::Value(0, 1, 0.1f, [&](float v) { scaled = v; });
    Tween::Value(0, 1, 0.1f, [&](float v) { unscaled = v; }).SetUnscaledTime();
    Time::SetTimeScale(0);
    // Twice the frames the tweens need, so the unscaled one is sure to finish while the scaled one
    // stays at its start.
    app.RunFrames(20, kDt);
    Time::SetTimeScale(1);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
}

// The card form's hint: pop up, stay two seconds, fold away; a tap folds it early.
class HintTween : public TweenTest {
protected:
    void Show() {
        // Ends whatever an earlier call left running, so an old fold cannot hide the hint after it
        // is shown again.
        Tween::StopAll(hint.transform());
        hint.transform().SetLocalScale({1, 0});
        hint.SetActive(true);
        Tween::ScaleY(hint.transform(), 1, 0.3f).SetEase(Ease::OutBack).OnComplete([this] {
            // Created only when the pop-up completes, so its two seconds count from then and not
            // from the call to Show.
            Tween::ScaleY(hint.transform(), 0, 0.2f).SetEase(Ease::InBack).SetDelay(2).OnComplete([this] {
                hint.SetActive(false);
            });
        });
    }
    GameObject& hint = GameObject::Create("FloatCVC");
};

TEST_F(HintTween, PopsUpStaysThenFoldsAway) {
    Show();
    app.RunFrames(30, kDt);
    EXPECT_EQ(hint.transform().localScale(), (Vec2{1, 1}));
    app.RunFrames(200, kDt);  // the delay, counted from the next frame
    EXPECT_TRUE(hint.activeSelf());
    // The fold takes 20 frames; two more are allowed for.
    app.RunFrames(22, kDt);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_EQ(hint.transform().localScale().y, 0);
}

TEST_F(HintTween, StopAllOnTheTargetCancelsTheChain) {
    Show();
    app.RunFrames(10, kDt);
    // Only the pop-up exists after 10 frames, hence 1. Stopping it also prevents the fold, which
    // its completion would have created; 400 frames outlast the whole chain of about 250.
    EXPECT_EQ(Tween::StopAll(hint.transform()), 1);
    app.RunFrames(400, kDt);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(app.GetSystem<Tweener>().runningCount(), 0u);
}

TEST_F(HintTween, ARemovedTargetEndsItsTweensSilently) {
    bool done = false;
    Tween::ScaleX(hint.transform(), 3, 0.5f).OnComplete([&] { done = true; });
    app.Step(kDt);
    Destroy(hint);
    app.RunFrames(100, kDt);
    EXPECT_FALSE(done);
}

// Walks the enum by number, so a curve is covered only if its value lies between these two. The
// check just before the end catches a curve that would jump to 1 at the last moment.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1), 1.0f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1.0f, 0.02f) << e;
    }
}

}  // namespace
