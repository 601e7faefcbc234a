/*
 * Each time it is enabled, scales the object from startScale to endScale over duration seconds
 * while the ring fades out.
 */
#include "buildings/PlaceEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

void PlaceEffect::OnEnable() { StartCoroutine(Play()); }

engine::Routine PlaceEffect::Play() {
    float t = 0;
    while (t < duration) {
        float p = engine::mathf::Clamp01(t / duration);
        float scale = engine::mathf::Lerp(startScale, endScale, p);
        transform().SetLocalScale({scale, scale});
        if (ring) ring->color = engine::Color(1, 1, 1, 1 - p);
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    // A duration of zero or less comes straight here; switching off lets a later activation replay
    // the effect.
    gameObject().SetActive(false);
}
