/*
 * Hands a component's requests to the current Application and supplies the default hooks that end
 * its per-frame visits. The base Update and LateUpdate clear their own flag and raise the shared
 * hookLeft_. ResumeUpdate reverses this for Update alone.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::tag() const { return gameObject_->tag; }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before Awake, or under an inactive object, only the flag changes and no notice goes out.
    if (!awakened_ || !gameObject_->activeInHierarchy()) return;
    Application::Current().OnActiveChanged(*this, enabled);
}

void Component::Update() {
    updates_ = false;
    Application::Current().hookLeft_ = true;
}

void Component::ResumeUpdate() {
    if (updates_) return;
    updates_ = true;
    Application::Current().RejoinUpdates(*this);
}

void Component::LateUpdate() {
    lateUpdates_ = false;
    Application::Current().hookLeft_ = true;
}

void Component::OnContactStay(const Contact&) { hearsStays_ = false; }

void Component::StartCoroutine(Routine routine) { Application::Current().StartRoutine(*this, std::move(routine)); }

void Component::Invoke(std::function<void()> fn, float delay) {
    Application::Current().AddTimedCall(*this, std::move(fn), delay, 0);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    // An interval of 0 is what Invoke passes for a single call, so zero or negative becomes 0.0001
    // to keep repeating.
    Application::Current().AddTimedCall(*this, std::move(fn), delay, interval > 0 ? interval : 0.0001f);
}

void Component::CancelInvoke() { Application::Current().CancelTimedCalls(*this); }

}  // namespace engine
