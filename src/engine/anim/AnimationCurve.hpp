#pragma once
// A keyframed value over time, sampled with straight-line blending between
// neighbouring keys and held flat before the first and after the last key.
// Values are floats, points or colours: whatever the tracks animate.
#include <algorithm>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

namespace anim_detail {
inline float Blend(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Blend(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Color Blend(Color a, Color b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}
}  // namespace anim_detail

template <class T>
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe<T>> keys) : keys_(keys) {
        std::stable_sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    bool empty() const { return keys_.empty(); }
    float length() const { return keys_.empty() ? 0 : keys_.back().time; }

    // Callers test empty() first: an empty curve animates nothing.
    T Sample(float time) const {
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe<T>& k) { return t < k.time; });
        auto prev = next - 1;
        float span = next->time - prev->time;
        float t = span > 0 ? (time - prev->time) / span : 1;
        return anim_detail::Blend(prev->value, next->value, t);
    }

private:
    std::vector<Keyframe<T>> keys_;
};

}  // namespace engine
