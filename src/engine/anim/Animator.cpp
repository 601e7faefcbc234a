#include "engine/anim/Animator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void Animator::AddState(std::string name, AnimatorState state) { states_[std::move(name)] = std::move(state); }

bool Animator::HasState(std::string_view name) const { return states_.find(name) != states_.end(); }

void Animator::Play(std::string_view name) {
    if (name == current_ || !HasState(name)) return;
    Enter(std::string(name));
    Apply(*Current());
}

const AnimatorState* Animator::Current() const {
    auto it = states_.find(current_);
    return it == states_.end() ? nullptr : &it->second;
}

void Animator::Enter(const std::string& name) {
    current_ = name;
    time_ = 0;
    targets_.clear();
    for (const AnimationTrack& track : Current()->clip.tracks)
        targets_.emplace_back(track.path.empty() ? &transform() : transform().Find(track.path));
}

void Animator::Start() {
    if (!defaultState.empty() && current_.empty()) Play(defaultState);
}

void Animator::Update() {
    const AnimatorState* state = Current();
    if (!state) return;
    time_ += Time::deltaTime() * state->speed;
    float length = state->clip.length();
    if (state->clip.loop) {
        if (length > 0)
            while (time_ >= length) time_ -= length;
    } else if (time_ >= length && !state->next.empty() && HasState(state->next)) {
        float overrun = time_ - length;
        Apply(*state);  // the last pose lands before the next state takes over
        Enter(state->next);
        time_ = overrun;
        state = Current();
    }
    Apply(*state);
}

void Animator::Apply(const AnimatorState& state) {
    for (std::size_t i = 0; i < state.clip.tracks.size() && i < targets_.size(); ++i)
        if (Transform* target = targets_[i].get()) state.clip.tracks[i].Apply(*target, time_);
}

}  // namespace engine
