#pragma once
// The on-screen stick. Pressing the background takes the stick; while held,
// onMove runs every frame with the direction: the handle's offset from the
// background's centre over the radius (half the background's width ×
// handleRange), of length at most 1, and zero inside the dead zone. Release
// (or losing the pointer) runs onStop and zeroes the input.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    Ref<RectTransform> background;  // the own rectangle when empty
    Ref<RectTransform> handle;      // moved with the stick; may be empty
    float handleRange = 1;
    float deadZone = 0.1f;          // fraction of the radius
    AxisOptions axisOptions = AxisOptions::Both;
    Signal<Vec2> onMove;
    Signal<> onStop;

    Vec2 inputVector() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool isHeld() const { return pointerId_.has_value(); }

    void Update() override;
    void OnDisable() override;

    void OnUiPointerDown(const PointerEventData& e) override;
    void OnUiPointerUp(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }
    void OnUiDrag(const PointerEventData& e) override;

private:
    RectTransform* backgroundRect() const;
    void Follow(Vec2 screen);
    void Release();

    std::optional<int> pointerId_;
    Vec2 input_;
};

}  // namespace engine::ui
