#pragma once
// The burst shown when a building is placed or levels up: a ring that
// widens and fades, after which the effect switches itself off so that the
// next placement or level-up plays it again.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SpriteRenderer;
}

class PlaceEffect : public engine::Component {
public:
    float duration = 0.6f;
    float startScale = 0.4f;
    float endScale = 1.6f;
    engine::Ref<engine::SpriteRenderer> ring;

    void OnEnable() override;

private:
    engine::Routine Play();
};
