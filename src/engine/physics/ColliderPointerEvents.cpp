/*
 * Turns one pointer reading per frame into hooks on the object of the topmost collider that takes
 * hits. BeforeUpdate reads the pointer, converts it to a world point and moves the hover, then
 * sends over, down and tap in that order. hovered_ and pressedOn_ carry the target and the start
 * of a press from frame to frame.
 */
#include "engine/physics/ColliderPointerEvents.hpp"

#include "engine/core/Application.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/detail/HookDispatch.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

ColliderPointerEvents::ScreenToWorld g_screenToWorld = nullptr;

template <class Fn>
void Tell(Collider2D* collider, const char* hook, Fn&& call) {
    // A hook sent earlier in the frame may have destroyed the collider, so it is checked at each
    // dispatch.
    if (collider && collider->alive()) physics_detail::DispatchHook(collider->gameObject(), hook, call);
}

}  // namespace

void ColliderPointerEvents::SetScreenToWorld(ScreenToWorld convert) { g_screenToWorld = convert; }

ColliderPointerEvents::ScreenToWorld ColliderPointerEvents::screenToWorld() { return g_screenToWorld; }

ColliderPointerEvents::PointerState ColliderPointerEvents::ReadPointer() {
    PointerState state;
    if (Input::touchCount() > 0) {
        Touch touch = Input::GetTouch(0);
        state.screen = touch.position;
        state.pressed = touch.phase == TouchPhase::Began;
        state.released = touch.phase == TouchPhase::Ended;
        state.cancelled = touch.phase == TouchPhase::Canceled;
        return state;
    }
    state.screen = Input::mousePosition();
    state.pressed = Input::GetMouseButtonDown(0);
    state.released = Input::GetMouseButtonUp(0);
    return state;
}

Collider2D* ColliderPointerEvents::TopColliderAt(Vec2 world) const {
    auto hits = Application::Current().GetSystem<PhysicsWorld>().OverlapPoint(world);
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if ((*it)->takesPointerHits) return *it;
    return nullptr;
}

void ColliderPointerEvents::MoveHover(Collider2D* now) {
    Collider2D* before = hovered_.get();
    if (now == before) return;
    // Stored before the hooks run, so a handler that asks hovered() already gets the new target.
    hovered_ = now;
    Tell(before, "OnPointerExit", [](Component& c) { c.OnPointerExit(); });
    Tell(now, "OnPointerEnter", [](Component& c) { c.OnPointerEnter(); });
}

void ColliderPointerEvents::BeforeUpdate() {
    const PointerState pointer = ReadPointer();
    Vec2 world;
    // Without a conversion or a camera there is no target, and MoveHover then sends only the exit.
    Collider2D* under = (g_screenToWorld && g_screenToWorld(pointer.screen, world)) ? TopColliderAt(world) : nullptr;
    MoveHover(under);
    Collider2D* over = hovered_.get();
    Tell(over, "OnPointerOver", [](Component& c) { c.OnPointerOver(); });
    // Press is handled before release, so both in one frame can still make a tap.
    if (pointer.pressed) {
        pressedOn_ = over;
        Tell(over, "OnPointerDown", [](Component& c) { c.OnPointerDown(); });
    }
    if (pointer.released) {
        // Only the collider the press began on, and only if it is still there.
        if (over && pressedOn_ == over && over->registered())
            Tell(over, "OnPointerTap", [](Component& c) { c.OnPointerTap(); });
        // Cleared whether or not a tap was sent: a press on A released over B gives none, and the
        // next tap needs a new press.
        pressedOn_.Reset();
    }
    if (pointer.cancelled) pressedOn_.Reset();
}

}  // namespace engine
