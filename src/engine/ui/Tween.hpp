#pragma once
// Tweens: a value driven from one number to another over a duration by the
// Tweener system (before Update each frame, scaled time unless told
// otherwise). The handle configures the tween right after it is made and can
// stop it later; dropping the handle keeps the tween running.
//
//   Tween::ScaleY(hint, 1, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//
// A tween starts on the frame after it is made; after its delay it runs for
// exactly its duration and ends on the end value, then OnComplete runs. A
// tween bound to a target (the scale helpers, SetTarget) ends silently when
// the target is removed, and StopAll(target) stops all of them.
#include <functional>
#include <memory>

#include "engine/math/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Ease.hpp"

namespace engine {
class Transform;
}

namespace engine::ui {

class RectTransform;
struct TweenState;

class Tween {
public:
    Tween() = default;  // an empty handle

    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    // The local scale of one axis, from its value when the tween starts.
    static Tween ScaleX(Transform& target, float to, float duration);
    static Tween ScaleY(Transform& target, float to, float duration);
    static Tween Scale(Transform& target, Vec2 to, float duration);
    static Tween ScaleX(RectTransform& target, float to, float duration);
    static Tween ScaleY(RectTransform& target, float to, float duration);
    static Tween Scale(RectTransform& target, Vec2 to, float duration);
    // Stops every running tween bound to target, without completion; returns how many.
    static int StopAll(const Object& target);
    static int StopAll(const RectTransform& target);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetTarget(const Object& target);

    // Ends the tween where it is; OnComplete does not run.
    void Stop();
    bool isPlaying() const;

private:
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    static Tween Make(float duration, std::function<void(float)> apply, std::function<void()> begin);
    static Tween ScaleAxes(Transform& target, Vec2 to, float duration, bool x, bool y);
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine::ui
