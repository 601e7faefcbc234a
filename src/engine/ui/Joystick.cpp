/*
 * Turns the pointer that took the stick into a direction. Press and drag pass their position to
 * Follow, and lifting that pointer or disabling the component ends in Release. Update repeats the
 * last direction, so a resting finger still reports.
 */
#include "engine/ui/Joystick.hpp"

#include "engine/core/GameObject.hpp"

namespace engine::ui {

RectTransform* Joystick::backgroundRect() const {
    return background ? background.get() : GetComponent<RectTransform>();
}

void Joystick::OnUiPointerDown(const PointerEventData& e) {
    if (isHeld()) return;  // another finger has the stick
    pointerId_ = e.pointerId;
    Follow(e.position);
}

void Joystick::OnUiDrag(const PointerEventData& e) {
    if (pointerId_ == e.pointerId) Follow(e.position);
}

void Joystick::OnUiPointerUp(const PointerEventData& e) {
    if (pointerId_ == e.pointerId) Release();
}

void Joystick::Update() {
    if (isHeld()) onMove.Invoke(input_);
}

void Joystick::OnDisable() {
    if (isHeld()) Release();
}

void Joystick::Follow(Vec2 screen) {
    RectTransform* bg = backgroundRect();
    auto local = bg ? bg->ScreenToLocal(screen) : std::nullopt;
    Rect area = bg ? bg->rect() : Rect{};
    float radius = area.w / 2 * handleRange;
    if (!local || radius <= 0) {
        input_ = {};
        return;
    }
    Vec2 v = (*local - area.Center()) / radius;
    // The unused axis is dropped before the length is taken, so it counts neither for the dead
    // zone nor for the limit.
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    // With a radius of 100, an offset of (300, 400) gives (3, 4) of length 5, cut to (0.6, 0.8).
    float length = v.Length();
    if (length <= deadZone)
        v = {};
    else if (length > 1)
        v = v / length;
    input_ = v;
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = v * radius;
}

void Joystick::Release() {
    pointerId_.reset();
    input_ = {};
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = {};
    onStop.Invoke();
}

}  // namespace engine::ui
