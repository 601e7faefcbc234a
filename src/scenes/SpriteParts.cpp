/*
 * Creates and styles single-sprite child objects; Add makes the child and passes its new renderer
 * through Apply, which can also restyle an existing one.
 */
#include "scenes/SpriteParts.hpp"

#include "engine/core/GameObject.hpp"

void SpriteParts::Apply(engine::SpriteRenderer& s, engine::Shape shape, engine::Vec2 size, engine::Color fill,
                        const SpriteStyle& style, int order) {
    s.shape = shape;
    s.size = size;
    s.fill = fill;
    s.outline = style.outline;
    s.outlineWidth = style.outlineWidth;
    // The layer comes from the shared style but the order from the caller, so parts of one family
    // share a layer and stack by their own order.
    s.sortingLayer = style.sortingLayer;
    s.sortingOrder = order;
}

engine::SpriteRenderer& SpriteParts::Add(engine::Transform& parent, const char* name, engine::Vec2 at,
                                         engine::Shape shape, engine::Vec2 size, engine::Color fill,
                                         const SpriteStyle& style, int order) {
    auto& object = engine::GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(at);
    auto& s = object.AddComponent<engine::SpriteRenderer>();
    Apply(s, shape, size, fill, style, order);
    return s;
}
