/*
 * Makes interface objects from a parent, a name and a placement, and returns the component the
 * caller may go on to adjust. The builders stack: Element makes the placed object, Box adds a
 * rounded image to it, and Band, Panel, Coin and TextButton start from a Box and change its look
 * or add children. Label puts text on an Element. World bars go another way, with a small canvas
 * of their own that holds a background and a fill stretched inside it.
 */
#include "scenes/HudWidgets.hpp"

#include "scenes/BuildingLookTemplates.hpp"

namespace ui = engine::ui;
using engine::GameObject;

ui::Canvas& HudWidgets::ScreenCanvas(GameObject& object, int sortingOrder, engine::Vec2 room) {
    object.AddComponent<ui::RectTransform>();
    auto& canvas = object.AddComponent<ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.minimumSize = room;
    return canvas;
}

GameObject& HudWidgets::Element(engine::Transform& parent, const std::string& name, const Place& place) {
    auto& object = GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<ui::RectTransform>();
    // Both anchors at one point make sizeDelta the element's full size, whatever the size of the
    // parent.
    rect.anchorMin = place.anchor;
    rect.anchorMax = place.anchor;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return object;
}

GameObject& HudWidgets::Stretched(engine::Transform& parent, const std::string& name, engine::Vec2 insetMin,
                                  engine::Vec2 insetMax) {
    auto& object = GameObject::Create(name, &parent);
    object.AddComponent<ui::RectTransform>().Stretch(insetMin, insetMax);
    return object;
}

ui::Image& HudWidgets::Box(engine::Transform& parent, const std::string& name, const Place& place,
                           engine::Color fill, bool takesHits) {
    auto& image = Element(parent, name, place).AddComponent<ui::Image>();
    image.shape = ui::ImageShape::RoundedRectangle;
    image.cornerRadius = 8;
    image.color = fill;
    image.raycastTarget = takesHits;
    return image;
}

ui::Image& HudWidgets::Band(engine::Transform& parent, const std::string& name, engine::Vec2 edge, float height) {
    ui::Image& band = Box(parent, name, {edge, edge, {0, 0}, {0, height}}, kPanel);
    band.shape = ui::ImageShape::Rectangle;
    // Box has set both anchors and the pivot to the edge point. Spreading the anchors over x from
    // 0 to 1 makes the width follow the parent, and the pivot stays, so kTop {0.5, 1} still hangs
    // the band down from the top.
    auto& rect = *band.gameObject().GetComponent<ui::RectTransform>();
    rect.anchorMin = {0, edge.y};
    rect.anchorMax = {1, edge.y};
    return band;
}

ui::Image& HudWidgets::Panel(engine::Transform& parent, const std::string& name, const Place& place) {
    ui::Image& panel = Box(parent, name, place, kPanel);
    panel.outlineColor = kPanelEdge;
    panel.outlineWidth = 2;
    return panel;
}

ui::Text& HudWidgets::Label(engine::Transform& parent, const std::string& name, const Place& place,
                            const std::string& text, float fontSize, ui::TextAnchor alignment, engine::Color colour) {
    auto& label = Element(parent, name, place).AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = colour;
    label.raycastTarget = false;
    return label;
}

ui::Image& HudWidgets::Coin(engine::Transform& parent, const std::string& name, const Place& place,
                            engine::Color colour, const char* letter) {
    ui::Image& coin = Box(parent, name, place, colour, false);
    coin.shape = ui::ImageShape::Circle;
    coin.outlineColor = engine::Color(0, 0, 0, 0.6f);
    coin.outlineWidth = 2;
    // The letter scales with the coin: a coin 22 high gets a letter of size 13.2.
    Label(coin.transform(), "Letter", {kCentre, kCentre, {0, 0}, place.size}, letter, place.size.y * 0.6f,
          ui::TextAnchor::MiddleCenter, engine::Color::Hex(0x14100a))
        .bold = true;
    return coin;
}

ui::Button& HudWidgets::TextButton(engine::Transform& parent, const std::string& name, const Place& place,
                                   const std::string& label, engine::Color fill, std::function<void()> onClick,
                                   float fontSize) {
    ui::Image& face = Box(parent, name, place, fill);
    face.outlineColor = engine::Color(1, 1, 1, 0.35f);
    face.outlineWidth = 2;
    auto& button = face.gameObject().AddComponent<ui::Button>();
    button.onClick.AddListener(std::move(onClick));
    // The label ignores the pointer, so a press on the words reaches the face that carries the
    // button.
    Label(face.transform(), "Label", {kCentre, kCentre, {0, 0}, place.size}, label, fontSize).bold = true;
    return button;
}

ui::FocusGroup& HudWidgets::KeyboardFocus(GameObject& panel, ui::Button* back) {
    auto& group = panel.AddComponent<ui::FocusGroup>();
    // Collects the buttons present at this moment, so call it once the panel is complete; one
    // added later is not in the group.
    for (ui::Button* button : panel.GetComponentsInChildren<ui::Button>(true)) group.buttons.emplace_back(button);
    group.back = back;
    group.ringColor = kGold;
    return group;
}

ui::Image& HudWidgets::WorldBar(engine::Transform& parent, engine::Vec2 at, engine::Vec2 size, int sortingLayer,
                                engine::Color fill) {
    auto& holder = GameObject::Create("HealthBar", &parent);
    holder.transform().SetLocalPosition(at);
    holder.AddComponent<ui::RectTransform>().sizeDelta = size;
    auto& canvas = holder.AddComponent<ui::Canvas>();
    canvas.renderMode = ui::RenderMode::WorldSpace;
    canvas.sortingLayer = sortingLayer;
    auto& back = Stretched(holder.transform(), "Bar").AddComponent<ui::Image>();
    back.color = engine::Color(0.05f, 0.05f, 0.08f, 0.9f);
    back.raycastTarget = false;
    // The margin is 15% of the bar's height on all four sides: a bar 0.2 high has 0.03 around its
    // fill.
    float inset = size.y * 0.15f;
    auto& bar = Stretched(back.transform(), "Fill", {inset, inset}, {inset, inset}).AddComponent<ui::Image>();
    bar.color = fill;
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.fillOrigin = ui::Image::kOriginLeft;
    bar.raycastTarget = false;
    return bar;
}

ui::Image& HudWidgets::UnitBar(engine::Transform& parent, float lift, engine::Vec2 size, engine::Color fill) {
    ui::Image& bar = WorldBar(parent, {}, size, BuildingLookTemplates::kOverlayLayer, fill);
    // Climbs from the fill past the background to the canvas, which depends on the nesting made in
    // WorldBar.
    engine::Transform& canvas = *bar.transform().parent()->parent();
    // The pivot counts in bar heights, and a negative one lies below the bar: lift 0.6 and height
    // 0.1 give -6, so the lower edge floats 0.6 above the centre. The height must not be zero.
    canvas.gameObject().GetComponent<ui::RectTransform>()->pivot = {0.5f, -lift / size.y};
    // Hides background and fill together; activating the fill's parent shows the bar.
    bar.transform().parent()->gameObject().SetActive(false);
    return bar;
}
