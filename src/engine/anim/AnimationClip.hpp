#pragma once
// One animation: a set of tracks, each moving one object of the animated
// tree (found by its slash-separated path below the animator's object; an
// empty path is the animator's own object). A track may key the object's
// local position, rotation and scale and the tint of its sprites; a curve
// left empty leaves that property alone, so two animators can share an
// object as long as they key different properties.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Transform;

struct AnimationTrack {
    std::string path;
    AnimationCurve<Vec2> position;
    AnimationCurve<float> rotation;
    AnimationCurve<Vec2> scale;
    AnimationCurve<Color> color;

    float length() const;
    // Writes the sampled values onto target and the sprites on it.
    void Apply(Transform& target, float time) const;
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    bool loop = false;

    // The time of the last key over all tracks.
    float length() const;
};

}  // namespace engine
