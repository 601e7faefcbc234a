#pragma once
// Pointer events on colliders that take pointer hits (tiles). Every frame,
// after the physics update, the pointer (the primary touch while a finger is
// down, else the mouse) is turned into a world point through the installed
// screen-to-world conversion and tested against those colliders only; the
// UI is not consulted (handlers ask it themselves). The collider on top
// (the one created last) is the pointer's target, and the components of its
// object hear:
//   OnPointerEnter  once, when the pointer comes over the collider,
//   OnPointerOver   every frame while it stays over it (the entering one too),
//   OnPointerExit   when it leaves, or the collider drops out of the world,
//   OnPointerDown   when the primary button or the touch goes down over it,
//   OnPointerTap    when it is released over the collider it was pressed on.
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

namespace engine {

class Collider2D;

class ColliderPointerEvents : public System {
public:
    static constexpr int kOrder = -190;  // right after the physics update

    // Window pixels to a world point; false when there is no camera.
    using ScreenToWorld = bool (*)(Vec2 screen, Vec2& world);
    // The render layer's camera installs the conversion; physics cannot
    // depend on rendering.
    static void SetScreenToWorld(ScreenToWorld convert);
    static ScreenToWorld screenToWorld();

    int order() const override { return kOrder; }
    void BeforeUpdate() override;

    // The collider under the pointer in this frame, if any.
    Collider2D* hovered() const { return hovered_.get(); }

private:
    struct PointerState {
        Vec2 screen;
        bool pressed = false;
        bool released = false;
        bool cancelled = false;
    };
    static PointerState ReadPointer();
    Collider2D* TopColliderAt(Vec2 world) const;
    void MoveHover(Collider2D* now);

    Ref<Collider2D> hovered_;
    Ref<Collider2D> pressedOn_;
};

}  // namespace engine
