#pragma once
// The loading screen's bar: it fills over three seconds of game time, half a
// second before the menu starts loading the game scene.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

class LoadingBar : public engine::Component {
public:
    static constexpr float kFillSeconds = 3.0f;

    engine::Ref<engine::ui::Image> fillBar;
    float timer = 0;

    void Update() override;
};
