#pragma once
// Removes its object once it has lived `time` seconds: projectiles that
// missed, and short effects.
#include "engine/core/Component.hpp"

class DestroyOnTime : public engine::Component {
public:
    float time = 1;
    float timer = 0;

    void Update() override;
    void OnReuse() override { timer = 0; }
};
