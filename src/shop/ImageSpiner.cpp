#include "shop/ImageSpiner.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

void ImageSpiner::Start() { rtf = GetComponent<engine::ui::RectTransform>(); }

// The angle is kept within one turn: an overlay left open for hours would
// otherwise lose the precision that makes the turn smooth.
void ImageSpiner::Update() {
    if (!rtf) return;
    engine::Transform& t = rtf->transform();
    t.SetLocalRotation(std::fmod(t.localRotation() + speed * engine::Time::deltaTime(), 360.0f));
}
