/*
 * Writes the amount once at the start, then a coroutine moves and fades the label frame by frame.
 */
#include "economy/ResourceAnim.hpp"

#include <algorithm>
#include <string>

#include "engine/math/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"

void ResourceAnim::Start() {
    sr = GetComponent<engine::SpriteRenderer>();
    if (text) text->text = std::string(1, '+').append(std::to_string(value));
    StartCoroutine(Anim());
}

engine::Routine ResourceAnim::Anim() {
    const float duration = kDuration;
    float t = 0;
    // The test follows the step, so the last pass has t at or beyond the duration and leaves alpha
    // at exactly 0.
    do {
        t += engine::Time::deltaTime();
        float p = t / duration;
        float alpha = engine::mathf::Clamp01(1 - p);
        // Capped progress keeps a long last frame from lifting the label above 1.5.
        transform().SetLocalPosition({0, kStartHeight + std::min(p, 1.0f)});
        // The sprite keeps its own tint, while the text is set to white.
        if (sr) sr->color = engine::Color(sr->color.r, sr->color.g, sr->color.b, alpha);
        if (text) text->color = engine::Color(1, 1, 1, alpha);
        co_await engine::NextFrame{};
    } while (t < duration);
}
