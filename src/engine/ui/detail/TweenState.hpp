#pragma once
// One running tween, shared by its handles and the Tweener.
#include <functional>
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Ease.hpp"

namespace engine::ui {

struct TweenState {
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    TimeClock clock = TimeClock::World;  // the clock of the code that made it
    long long createdFrame = 0;
    std::function<void()> begin;         // after the delay: read start values
    std::function<void(float)> apply;    // eased progress, 0 to 1 (may overshoot)
    std::function<void()> onComplete;
    const Object* target = nullptr;
    std::shared_ptr<Life> targetLife;

    double elapsed = 0;
    bool started = false;
    bool stopped = false;
    bool completed = false;

    bool finished() const { return stopped || completed; }
    // Moves the tween on by dt seconds; true once it has finished.
    bool Advance(float dt);
};

}  // namespace engine::ui
