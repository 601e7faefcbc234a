/*
 * Reduces a transform to three sampled points and a camera view to one scale.
 */
#include "engine/render/Affine.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

Affine Affine::Of(const Transform& transform) {
    // Subtracting the origin's image removes the translation, leaving the linear part.
    Vec2 o = transform.TransformPoint({0, 0});
    return {transform.TransformPoint({1, 0}) - o, transform.TransformPoint({0, 1}) - o, o};
}

WorldView WorldView::Of(Vec2 centre, float orthographicSize, int screenWidth, int screenHeight) {
    float ppu = static_cast<float>(screenHeight) / (2 * orthographicSize);
    return {centre, ppu, {static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2}};
}

}  // namespace engine
