#pragma once
// A full-screen veil that fades from opaque to clear when it is switched on
// (the scene's fade-in), then switches itself off.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine::ui {
class Image;
}

class ScreenFade : public engine::Component {
public:
    float duration = 0.8f;
    engine::Ref<engine::ui::Image> veil;

    void OnEnable() override;

private:
    engine::Routine Fade();
};
