/*
 * Moves running tweens on once per frame: Add stamps a tween with the current frame and clock, and
 * BeforeUpdate advances those from earlier frames, then drops the finished ones. A tween ends by
 * completing, by StopAll or by its target's death; only completing runs onComplete.
 */
#include "engine/ui/detail/Tweener.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/ui/detail/TweenState.hpp"

namespace engine::ui {

namespace {
// Float frame times summed over a tween's length fall a hair short of it.
constexpr double kTimeSlack = 1e-5;
}  // namespace

bool TweenState::Advance(float dt) {
    if (finished()) return true;
    if (targetLife && !targetLife->alive) {
        stopped = true;
        return true;
    }
    elapsed += dt;
    if (elapsed + kTimeSlack < delay) return false;
    if (!started) {
        started = true;
        if (begin) begin();
    }
    double t = duration > 0 ? (elapsed - delay) / duration : 1;
    // With delay 0.2 and duration 0.5 this turns true at about 0.69999 elapsed, and progress is
    // then exactly 1. A zero duration finishes on the first step past the delay.
    bool done = elapsed - delay + kTimeSlack >= duration;
    if (apply) apply(Evaluate(ease, done ? 1.0f : static_cast<float>(t)));
    if (!done) return false;
    completed = true;
    if (onComplete) onComplete();
    return true;
}

void Tweener::BeforeUpdate() {
    long long frame = Time::frameCount();
    // A snapshot: callbacks may start new tweens, which begin next frame.
    std::vector<std::shared_ptr<TweenState>> running = tweens_;
    for (const auto& tween : running) {
        if (tween->createdFrame >= frame) continue;
        tween->Advance(tween->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime(tween->clock));
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished(); });
}

void Tweener::Add(std::shared_ptr<TweenState> tween) {
    tween->createdFrame = Time::frameCount();
    tween->clock = Time::clock();
    tweens_.push_back(std::move(tween));
}

// Only marks the tweens; the next BeforeUpdate removes them.
int Tweener::StopAll(const Object& target) {
    int stopped = 0;
    for (const auto& t : tweens_) {
        if (t->target != &target || t->finished()) continue;
        t->stopped = true;
        ++stopped;
    }
    return stopped;
}

}  // namespace engine::ui
