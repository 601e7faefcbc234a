#pragma once
// A pale blink over a building's footprint on every blow it takes.
#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"

class Building;

class StrikeFlash {
public:
    static constexpr float kSeconds = 0.15f;

    static void Add(engine::GameObject& root, Building& building, engine::Vec2 footprint);
};
