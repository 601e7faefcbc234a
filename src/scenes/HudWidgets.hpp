#pragma once
// Small builders for the game scene's interface: placed boxes, labels and
// buttons on a canvas, in reference units (1280 x 720, y up).
#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FocusGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

class HudWidgets {
public:
    // Where an element sits in its parent: anchor and pivot as fractions
    // ((0, 0) lower-left), the pivot's offset from the anchor, the size.
    struct Place {
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 pivot{0.5f, 0.5f};
        engine::Vec2 position{};
        engine::Vec2 size{100, 100};
    };
    static constexpr engine::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f},
        kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
    // Anchor and pivot in the same corner.
    static Place At(engine::Vec2 corner, engine::Vec2 position, engine::Vec2 size) {
        return {corner, corner, position, size};
    }

    static constexpr engine::Color kPanel{0.05f, 0.06f, 0.14f, 0.86f};
    static constexpr engine::Color kPanelEdge = engine::Color::Hex(0xe8c067, 0.9f);
    static constexpr engine::Color kButton = engine::Color::Hex(0x4b55b8);
    static constexpr engine::Color kText = engine::Color::Hex(0xf5e6bc);
    static constexpr engine::Color kGold = engine::Color::Hex(0xe8c067);
    static constexpr engine::Color kWood = engine::Color::Hex(0xb07a43);
    static constexpr engine::Color kCrystal = engine::Color::Hex(0xc86bf0);
    static constexpr engine::Color kEssence = engine::Color::Hex(0x62e0d0);

    // The room the layouts of the game scene's canvases need, which the
    // interface scale grows them to at most (Canvas::minimumSize): the
    // largest panel (the shop's) for the panels' canvases; the top bar's and
    // the build menu's width for the HUD's own.
    static constexpr engine::Vec2 kPanelRoom{800, 600};
    static constexpr engine::Vec2 kHudRoom{1180, 600};

    static engine::ui::Canvas& ScreenCanvas(engine::GameObject& object, int sortingOrder,
                                            engine::Vec2 room = kPanelRoom);
    static engine::GameObject& Element(engine::Transform& parent, const std::string& name, const Place& place);
    // A band across the whole width of the parent, at its top or bottom edge.
    static engine::ui::Image& Band(engine::Transform& parent, const std::string& name, engine::Vec2 edge, float height);
    static engine::GameObject& Stretched(engine::Transform& parent, const std::string& name,
                                         engine::Vec2 insetMin = {}, engine::Vec2 insetMax = {});
    // A box; takesHits decides whether it stops the pointer from reaching the map.
    static engine::ui::Image& Box(engine::Transform& parent, const std::string& name, const Place& place,
                                  engine::Color fill, bool takesHits = true);
    static engine::ui::Image& Panel(engine::Transform& parent, const std::string& name, const Place& place);
    static engine::ui::Text& Label(engine::Transform& parent, const std::string& name, const Place& place,
                                   const std::string& text, float fontSize,
                                   engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter,
                                   engine::Color colour = kText);
    // A round coin with a letter: the currency icons.
    static engine::ui::Image& Coin(engine::Transform& parent, const std::string& name, const Place& place,
                                   engine::Color colour, const char* letter);
    // A hit-point bar on a world canvas above a unit or building, which lets
    // the pointer through: the returned fill's parent is the visible bar.
    static engine::ui::Image& WorldBar(engine::Transform& parent, engine::Vec2 at, engine::Vec2 size, int sortingLayer,
                                       engine::Color fill);
    // The same bar floating `lift` units above the centre of a unit that
    // turns: its canvas sits on the centre, so turning it level keeps the
    // bar above the unit.
    static engine::ui::Image& UnitBar(engine::Transform& parent, float lift, engine::Vec2 size, engine::Color fill);
    // The keyboard's way through a panel (the object shown and hidden with
    // it): its buttons in the order they were made, top to bottom and left
    // to right, with a gold ring; Escape presses `back` when there is one.
    static engine::ui::FocusGroup& KeyboardFocus(engine::GameObject& panel, engine::ui::Button* back = nullptr);
    static engine::ui::Button& TextButton(engine::Transform& parent, const std::string& name, const Place& place,
                                          const std::string& label, engine::Color fill, std::function<void()> onClick,
                                          float fontSize = 22);
};
