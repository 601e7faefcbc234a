#include "world/ScreenFade.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"

void ScreenFade::OnEnable() { StartCoroutine(Fade()); }

engine::Routine ScreenFade::Fade() {
    // Real time: the veil lifts even if the game is paused at once.
    float t = 0;
    while (t < duration) {
        if (veil) veil->color.a = 1 - engine::mathf::Clamp01(t / duration);
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
    }
    gameObject().SetActive(false);
}
