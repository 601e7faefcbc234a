#pragma once
// The orthographic camera: orthographicSize is half the visible height in
// world units; the visible width follows the window's aspect ratio. Screen
// points are window pixels with the origin at the top-left, y down.
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Camera : public Component {
public:
    // What the window is cleared to, also when there is no camera.
    static constexpr Color kDefaultBackground = Color::Hex(0x1b2630);

    float orthographicSize = 5;
    Color backgroundColor = kDefaultBackground;

    // The first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();

    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    float PixelsPerUnit() const;
    Rect VisibleWorldRect() const;

    void Awake() override;
};

}  // namespace engine
