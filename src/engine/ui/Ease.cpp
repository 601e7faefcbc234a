/*
 * Maps a tween's linear progress to eased progress through small power, sine and back helpers.
 * Evaluate handles the ends before choosing a curve, so the helpers only see t strictly between 0
 * and 1; a NaN fails t > 0 and gives 0.
 */
#include "engine/ui/Ease.hpp"

#include <cmath>

#include "engine/math/Math.hpp"

namespace engine::ui {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Pow(float v, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= v;
    return r;
}

float In(float t, int power) { return Pow(t, power); }
float Out(float t, int power) { return 1 - Pow(1 - t, power); }
float InOut(float t, int power) {
    return t < 0.5f ? Pow(2, power - 1) * Pow(t, power) : 1 - Pow(-2 * t + 2, power) / 2;
}

float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
// InBack mirrored, 1 - InBack(1 - t), written with u = t - 1.
float OutBack(float t) {
    float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    if (t < 0.5f) return (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
    float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact, so a finished tween lands on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * mathf::Pi / 2);
        case Ease::OutSine: return std::sin(t * mathf::Pi / 2);
        case Ease::InOutSine: return -(std::cos(mathf::Pi * t) - 1) / 2;
        case Ease::InQuad: return In(t, 2);
        case Ease::OutQuad: return Out(t, 2);
        case Ease::InOutQuad: return InOut(t, 2);
        case Ease::InCubic: return In(t, 3);
        case Ease::OutCubic: return Out(t, 3);
        case Ease::InOutCubic: return InOut(t, 3);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutBack(t);
        case Ease::InOutBack: return InOutBack(t);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine::ui
