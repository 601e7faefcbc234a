#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.hpp"
#include "engine/core/Application.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// A power of two is exact in binary, so whole frames add up without rounding: 0.125 s is exactly 8
// frames.
constexpr float kFrame = 1.0f / 64.0f;

AnimationTrack On(const char* path) {
    AnimationTrack track;
    track.path = path;
    return track;
}

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        MakeUnit();
        app.Step(kFrame);
    }

    void MakeUnit() {
        auto& root = GameObject::Create("unit");
        body = &GameObject::Create("Body", &root.transform()).transform();
        sprite = &body->gameObject().AddComponent<SpriteRenderer>();
        animator = &root.AddComponent<Animator>();
        // A walk that bobs the body up and back once per half second.
        AnimatorState move;
        move.clip.loop = true;
        AnimationTrack bob = On("Body");
        bob.position = {{0, {0, 0}}, {0.25f, {0, 1}}, {0.5f, {0, 0}}};
        move.clip.tracks.push_back(bob);
        animator->AddState("Move", move);
        // A strike that turns, swells and flashes the body, then walks on.
        AnimatorState attack;
        attack.next = "Move";
        AnimationTrack strike = On("Body");
        strike.rotation = {{0, 0}, {0.25f, -40}};
        strike.scale = {{0, {1, 1}}, {0.25f, {2, 2}}};
        strike.color = {{0, Color::White()}, {0.25f, Color::Red()}};
        attack.clip.tracks.push_back(strike);
        animator->AddState("Attack", attack);
    }

    // Turns the body a quarter and holds it there.
    static AnimatorState Turn() {
        AnimatorState turn;
        AnimationTrack quarter = On("Body");
        quarter.rotation = {{0, 0}, {0.25f, 90}};
        turn.clip.tracks.push_back(quarter);
        return turn;
    }

    void Run(float seconds) { app.RunFor(seconds, kFrame); }

    Application app;
    Transform* body = nullptr;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, ALoopingStateBlendsBetweenKeysAndWrapsAround) {
    animator->Play("Move");
    Run(0.125f);
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4f);
    Run(0.125f);
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-4f);
    Run(0.375f);  // 0.625 s: past one turn, a quarter into the next rise
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(animator->currentState(), "Move");
}

TEST_F(AnimatorFixture, AOnceStateLandsItsLastPoseThenHandsOverToItsNextState) {
    animator->Play("Attack");
    Run(0.125f);
    EXPECT_NEAR(body->localRotation(), -20, 1e-3f);
    EXPECT_NEAR(body->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-4f);
    // One frame more than the 0.25 s clip, so the hand-over has happened and the walk is one frame
    // old.
    Run(0.125f + kFrame);
    EXPECT_EQ(animator->currentState(), "Move");
    EXPECT_NEAR(body->localRotation(), -40, 1e-3f) << "the walk keys no rotation: the strike's last pose stays";
    EXPECT_EQ(sprite->color, Color::Red());
    // The walk rises 1 unit in 0.25 s, or 4 per second, so one frame of 1/64 s gives 0.0625.
    EXPECT_NEAR(body->localPosition().y, kFrame * 4, 1e-4f) << "the walk runs from the strike's overrun";
}

TEST_F(AnimatorFixture, PlayingTheRunningStateAgainDoesNotRestartIt) {
    animator->Play("Attack");
    for (int i = 0; i < 8; ++i) {
        animator->Play("Attack");  // as a contact asks every physics step
        app.Step(kFrame);
    }
    // If Play restarted the state, its time would never get past one frame. Eight frames make
    // 0.125 s, half of the strike, so the rotation has reached -20.
    EXPECT_NEAR(animator->stateTime(), 8 * kFrame, 1e-5f);
    EXPECT_NEAR(body->localRotation(), -40 * 8 * kFrame / 0.25f, 1e-3f);
}

TEST_F(AnimatorFixture, UnknownStatesAndMissingTargetsAreIgnored) {
    animator->Play("Fly");
    EXPECT_EQ(animator->currentState(), "");
    AnimatorState stray;
    AnimationTrack lost = On("NoSuchChild");
    lost.rotation = {{0, 0}, {1, 90}};
    stray.clip.tracks.push_back(lost);
    animator->AddState("Stray", stray);
    animator->Play("Stray");
    Run(0.5f);
    // The track's target does not exist, and its rotation must not land on another object such as
    // the body.
    EXPECT_EQ(body->localRotation(), 0);
}

// An animator with no state or holding a last pose has nothing to change and
// stops being visited; what starts a state brings it back, from the start.
TEST_F(AnimatorFixture, AnIdleAnimatorRunsAgainWhenAStateStarts) {
    struct Case {
        const char* what;
        const char* before;  // played first and left to end; empty: none
        std::function<void(Animator&)> wake;
        float rotationAfter;  // an eighth of a second after waking
    };
    const Case cases[] = {
        {"no state yet", "", [](Animator& a) { a.Play("Turn"); }, 45},
        {"holding, another state played", "Turn", [](Animator& a) { a.Play("Attack"); }, -20},
        {"holding, the running state set anew", "Turn", [](Animator& a) { a.AddState("Turn", Turn()); }, 45},
    };
    for (const Case& c : cases) {
        MakeUnit();
        animator->AddState("Turn", Turn());
        animator->Play(c.before);
        Run(0.5f);
        body->SetLocalRotation(7);
        Run(0.25f);
        EXPECT_EQ(body->localRotation(), 7) << c.what << ": an idle animator keys nothing";
        c.wake(*animator);
        Run(0.125f);
        EXPECT_NEAR(body->localRotation(), c.rotationAfter, 1e-3f) << c.what;
        EXPECT_NEAR(animator->stateTime(), 0.125f, 1e-5f) << c.what;
    }
}

}  // namespace
