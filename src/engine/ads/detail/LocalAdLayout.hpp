#pragma once
// Building blocks of the local SDK's on-screen advertisements.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ads::layout {

// A persistent root object with a screen canvas drawn above the game's UI.
GameObject& CreateRootCanvas(std::string name, int sortingOrder);
// A child element; the caller places its RectTransform.
GameObject& CreateElement(std::string name, GameObject& parent);
// A child element covering its parent with a centred, unwrapped label.
ui::Text& AddLabel(GameObject& parent, std::string text, float fontSize, Color color);
// Anchors and pivots the element at the same point of its parent (0..1 each
// way, y up), so that `position` offsets it inwards from there.
void Place(ui::RectTransform& rect, Vec2 anchor, Vec2 size, Vec2 position);

}  // namespace engine::ads::layout
