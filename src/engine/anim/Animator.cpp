#include "engine/anim/Animator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void Animator::AddState(std::string name, AnimatorState state) {
    // Compared here because name is moved from on the next line.
    bool running = name == current_;
    AnimatorState& stored = states_[std::move(name)];
    stored = std::move(state);
    // Room for the targets is made with the states, not at the first Play in a fight.
    targets_.reserve(stored.clip.tracks.size());
    // The stored state was replaced in place, so length and targets are taken anew.
    if (running) Enter(current_);
}

bool Animator::HasState(std::string_view name) const { return states_.find(name) != states_.end(); }

void Animator::Play(std::string_view name) {
    if (name == current_ || !HasState(name)) return;
    Enter(std::string(name));
    Apply(*state_);
}

void Animator::Enter(const std::string& name) {
    auto it = states_.find(name);
    current_ = name;
    state_ = &it->second;
    length_ = state_->clip.length();
    holding_ = false;
    time_ = 0;
    targets_.clear();
    for (const AnimationTrack& track : state_->clip.tracks)
        targets_.emplace_back(track.path.empty() ? &transform() : transform().Find(track.path));
    ResumeUpdate();
}

void Animator::OnReuse() {
    current_.clear();
    state_ = nullptr;
    length_ = 0;
    holding_ = false;
    time_ = 0;
    targets_.clear();
}

void Animator::Start() {
    if (!defaultState.empty() && current_.empty()) Play(defaultState);
}

// An animator with no state, or holding a last pose, has nothing to change
// until the next Play: it leaves the update list (most of a grown base's
// animators wait so for a blow) and Enter brings it back.
void Animator::Update() {
    if (!state_ || holding_) return Component::Update();
    time_ += Time::deltaTime() * state_->speed;
    if (state_->clip.loop) {
        if (length_ > 0)
            while (time_ >= length_) time_ -= length_;
    } else if (time_ >= length_) {
        bool handsOver = !state_->next.empty() && HasState(state_->next);
        holding_ = !handsOver;  // the last pose, applied below, stays until the next Play
        if (handsOver) {
            float overrun = time_ - length_;
            Apply(*state_);  // the last pose lands before the next state takes over
            Enter(state_->next);
            time_ = overrun;
        }
    }
    Apply(*state_);
}

void Animator::Apply(const AnimatorState& state) {
    for (std::size_t i = 0; i < state.clip.tracks.size() && i < targets_.size(); ++i)
        if (Transform* target = targets_[i].get()) state.clip.tracks[i].Apply(*target, time_);
}

}  // namespace engine
