#pragma once
// Easing curves of the tweens: t from 0 to 1 in, eased progress out (back
// curves overshoot with the standard 1.70158).
namespace engine::ui {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
};

float Evaluate(Ease ease, float t);

}  // namespace engine::ui
