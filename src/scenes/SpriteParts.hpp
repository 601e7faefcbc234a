#pragma once
// How the procedural looks are put together: child objects that each carry
// one outlined sprite, styled the same way within a family of templates.
#include "engine/math/Math.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
class Transform;
}

struct SpriteStyle {
    engine::Color outline;
    float outlineWidth;
    int sortingLayer;
};

class SpriteParts {
public:
    static void Apply(engine::SpriteRenderer& s, engine::Shape shape, engine::Vec2 size, engine::Color fill,
                      const SpriteStyle& style, int order);

    // A child object at `at` (local) with one sprite of the given look.
    static engine::SpriteRenderer& Add(engine::Transform& parent, const char* name, engine::Vec2 at,
                                       engine::Shape shape, engine::Vec2 size, engine::Color fill,
                                       const SpriteStyle& style, int order);
};
