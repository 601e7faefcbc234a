#pragma once
// Keeps a speed-up button honest about what a click does: its face and label
// say whether fast time is on, and while the pointer rests on it a hint
// tells what it does, or why it is dimmed at night.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
class Selectable;
class Text;
}  // namespace engine::ui

class SpeedButtonLook : public engine::Component {
public:
    engine::Ref<engine::ui::Selectable> button;
    engine::Ref<engine::ui::Image> face;
    engine::Ref<engine::ui::Text> label;
    std::string offLabel;
    std::string onLabel;
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::ui::Text> hintText;

    static constexpr engine::Color kOffFace = engine::Color::Hex(0x4b55b8);
    static constexpr engine::Color kOnFace = engine::Color::Hex(0xd9952b);
    static constexpr const char* kOffHint = "Speed up the day (x20). Click again for normal speed";
    static constexpr const char* kOnHint = "Fast time is on. Click for normal speed";
    static constexpr const char* kNightHint = "Night cannot be hurried: wait for dawn";

    void LateUpdate() override;

    // Fast time is running (it never runs at night).
    static bool FastTimeOn();
};
