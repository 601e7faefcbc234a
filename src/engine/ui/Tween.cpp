/*
 * Builds tweens as a shared TweenState that is handed to the Tweener system and kept by the
 * returned handle. The handle's setters and Stop only write into that state, which the Tweener
 * acts on later; on an empty handle they do nothing. The scale helpers all end in ScaleAxes.
 */
#include "engine/ui/Tween.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/detail/TweenState.hpp"
#include "engine/ui/detail/Tweener.hpp"

namespace engine::ui {

namespace {
// Exact at both ends: p = 1 gives `to` to the bit.
float Mix(float from, float to, float p) { return from * (1 - p) + to * p; }
}  // namespace

Tween Tween::Make(float duration, std::function<void(float)> apply, std::function<void()> begin) {
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    state->apply = std::move(apply);
    state->begin = std::move(begin);
    Application::Current().GetSystem<Tweener>().Add(state);
    return Tween(state);
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return Make(duration, [from, to, setter = std::move(setter)](float p) { setter(Mix(from, to, p)); }, nullptr);
}

Tween Tween::ScaleAxes(Transform& target, Vec2 to, float duration, bool x, bool y) {
    Ref<Transform> ref(target);
    // Shared, because begin writes the start value and apply reads it; separate copies in the two
    // lambdas would never meet.
    auto from = std::make_shared<Vec2>(target.localScale());
    auto apply = [ref, from, to, x, y](float p) {
        Transform* t = ref.get();
        if (!t) return;
        // Read afresh on each step so that only the chosen axes are overwritten, which lets a
        // ScaleX and a ScaleY run on the same object together.
        Vec2 s = t->localScale();
        if (x) s.x = Mix(from->x, to.x, p);
        if (y) s.y = Mix(from->y, to.y, p);
        t->SetLocalScale(s);
    };
    // The start is read when the delay is over, so chained tweens start
    // from wherever the previous one left the scale.
    auto begin = [ref, from] {
        if (Transform* t = ref.get()) *from = t->localScale();
    };
    Tween tween = Make(duration, apply, begin);
    tween.SetTarget(target);
    return tween;
}

Tween Tween::ScaleX(Transform& target, float to, float duration) {
    // The 0 is a filler: with the y flag false it is never read.
    return ScaleAxes(target, {to, 0}, duration, true, false);
}
Tween Tween::ScaleY(Transform& target, float to, float duration) {
    return ScaleAxes(target, {0, to}, duration, false, true);
}
Tween Tween::Scale(Transform& target, Vec2 to, float duration) { return ScaleAxes(target, to, duration, true, true); }

Tween Tween::ScaleX(RectTransform& target, float to, float duration) {
    return ScaleX(target.transform(), to, duration);
}
Tween Tween::ScaleY(RectTransform& target, float to, float duration) {
    return ScaleY(target.transform(), to, duration);
}
Tween Tween::Scale(RectTransform& target, Vec2 to, float duration) { return Scale(target.transform(), to, duration); }

int Tween::StopAll(const Object& target) {
    auto* tweener = Application::Current().FindSystem<Tweener>();
    // With no Tweener system there is nothing to stop, and none is created just to find that out.
    return tweener ? tweener->StopAll(target) : 0;
}

// The scale helpers bind to the Transform even when given a RectTransform, so the search must use
// the same object.
int Tween::StopAll(const RectTransform& target) { return StopAll(target.transform()); }

// Returns this handle for chaining. After a chain on a temporary, keep a copy of the Tween rather
// than the reference; copies share one state.
Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative delays become 0, and so does NaN, since its comparison is false.
    if (state_) state_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (state_) state_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (state_) {
        state_->target = &target;
        // Kept beside the raw pointer, which by itself cannot show that the target has been
        // removed.
        state_->targetLife = target.life();
    }
    return *this;
}

void Tween::Stop() {
    // Only raises a flag, so no callback runs from inside this call.
    if (state_) state_->stopped = true;
}

bool Tween::isPlaying() const { return state_ && !state_->finished(); }

}  // namespace engine::ui
