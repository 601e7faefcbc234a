#pragma once
// An animation controller: named states, each playing one clip on the
// object tree below the animator. A looping state runs until another is
// played; a state that plays once holds its last pose, or moves on to its
// `next` state when it names one (an attack returning to the walk).
//
// Play of the state already running lets it run on, so a caller may ask for
// the same state every physics step without freezing it on its first key.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

struct AnimatorState {
    AnimationClip clip;
    std::string next;  // played when a clip that does not loop ends; empty: hold the last pose
    float speed = 1;
};

class Animator : public Component {
public:
    // Played before the first frame, when set (a one-shot effect plays itself).
    std::string defaultState;

    void AddState(std::string name, AnimatorState state);
    bool HasState(std::string_view name) const;

    // Switches to the named state from its start; unknown names are ignored.
    void Play(std::string_view name);
    const std::string& currentState() const { return current_; }
    // Seconds into the current state.
    float stateTime() const { return time_; }

    void Start() override;
    void Update() override;
    // Back to no state: the next Start plays the default state from its start.
    void OnReuse() override;

private:
    void Enter(const std::string& name);
    void Apply(const AnimatorState& state);

    // Map nodes stay put, so the running state is held by address.
    std::map<std::string, AnimatorState, std::less<>> states_;
    std::string current_;
    const AnimatorState* state_ = nullptr;
    float length_ = 0;
    bool holding_ = false;
    float time_ = 0;
    // The track targets of the current state, resolved once when it is entered.
    std::vector<Ref<Transform>> targets_;
};

}  // namespace engine
