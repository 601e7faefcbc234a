/*
 * Samples a track's curves at a given time and writes them to one object, and measures how long
 * tracks and clips last.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

float AnimationTrack::length() const {
    return std::max({position.length(), rotation.length(), scale.length(), color.length()});
}

void AnimationTrack::Apply(Transform& target, float time) const {
    if (!position.empty()) target.SetLocalPosition(position.Sample(time));
    if (!rotation.empty()) target.SetLocalRotation(rotation.Sample(time));
    if (!scale.empty()) target.SetLocalScale(scale.Sample(time));
    // Sampling an empty curve would read the front of an empty vector, hence the test before each
    // Sample.
    if (color.empty()) return;
    Color tint = color.Sample(time);
    target.gameObject().ForEachComponent<SpriteRenderer>([tint](SpriteRenderer& sprite) { sprite.color = tint; });
}

float AnimationClip::length() const {
    // Starting at 0 gives a clip without tracks zero length; tracks of 1.5 and 2 s give 2.
    float longest = 0;
    for (const AnimationTrack& track : tracks) longest = std::max(longest, track.length());
    return longest;
}

}  // namespace engine
