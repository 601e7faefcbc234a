#include "world/LoadingBar.hpp"

#include "engine/core/Time.hpp"

void LoadingBar::Update() {
    timer += engine::Time::deltaTime();
    if (fillBar) fillBar->fillAmount = timer / kFillSeconds;  // the image keeps it within full
}
