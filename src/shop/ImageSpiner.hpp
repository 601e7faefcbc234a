#pragma once
// Turns the spinning image of a waiting cell at a steady rate (game time).
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

class ImageSpiner : public engine::Component {
public:
    // Degrees per second; negative turns clockwise.
    float speed = -200;
    engine::Ref<engine::ui::RectTransform> rtf;

    void Start() override;
    void Update() override;
};
