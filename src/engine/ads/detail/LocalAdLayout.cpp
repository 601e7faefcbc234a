/*
 * Helpers that assemble the advertisement objects: a root canvas first, then elements under it,
 * each given a RectTransform that Place or Stretch positions afterwards.
 */
#include "engine/ads/detail/LocalAdLayout.hpp"

namespace engine::ads::layout {

GameObject& CreateRootCanvas(std::string name, int sortingOrder) {
    GameObject& root = GameObject::Create(std::move(name));
    root.AddComponent<ui::Canvas>().sortingOrder = sortingOrder;
    // Keeps the advertisement up across scene changes; its owner therefore has to remove it.
    DontDestroyOnLoad(root);
    return root;
}

GameObject& CreateElement(std::string name, GameObject& parent) {
    GameObject& element = GameObject::Create(std::move(name), &parent.transform());
    element.AddComponent<ui::RectTransform>();
    return element;
}

ui::Text& AddLabel(GameObject& parent, std::string text, float fontSize, Color color) {
    GameObject& element = CreateElement("Label", parent);
    element.GetComponent<ui::RectTransform>()->Stretch();
    auto& label = element.AddComponent<ui::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.wrap = false;
    // Labels lie over buttons, so they must not take the pointer hit themselves.
    label.raycastTarget = false;
    return label;
}

// For example, anchor {1, 1} with position {-24, -24} puts the element's top right corner 24 units
// left of and below its parent's.
void Place(ui::RectTransform& rect, Vec2 anchor, Vec2 size, Vec2 position) {
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
}

}  // namespace engine::ads::layout
