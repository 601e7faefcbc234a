/*
 * Converts between screen pixels (y down) and world units (y up) around the camera's position, and
 * picks the main camera. Awake registers the conversion that collider pointer hits use. Screen
 * size, position and orthographicSize are read on each call, so nothing cached needs refreshing.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/ColliderPointerEvents.hpp"

namespace engine {

void Camera::Awake() {
    if (gameObject().tag == "Untagged") gameObject().tag = "MainCamera";
    // Pointer hits on colliders are tested in the world the main camera shows.
    ColliderPointerEvents::SetScreenToWorld([](Vec2 screen, Vec2& world) {
        // Looked up per call rather than captured, so the callback holds no pointer to a camera
        // that may be gone.
        Camera* camera = Camera::main();
        if (!camera) return false;
        world = camera->ScreenToWorldPoint(screen);
        return true;
    });
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Component* c : Application::Current().liveComponents()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (!cam || !cam->isActiveAndEnabled()) continue;
        if (cam->gameObject().tag == "MainCamera") return cam;
        // Remembered as the fallback when no enabled camera has the tag.
        if (!first) first = cam;
    }
    return first;
}

float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2 * orthographicSize); }

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    Vec2 centre = transform().position();
    // On a 1280x720 screen with size 5 and centre (0, 0), ppu is 72 and pixel (1000, 0) maps to
    // (5, 5).
    return {centre.x + (screen.x - Screen::width() / 2.0f) / ppu, centre.y - (screen.y - Screen::height() / 2.0f) / ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    float ppu = PixelsPerUnit();
    Vec2 centre = transform().position();
    return {Screen::width() / 2.0f + (world.x - centre.x) * ppu, Screen::height() / 2.0f - (world.y - centre.y) * ppu};
}

Rect Camera::VisibleWorldRect() const {
    float h = 2 * orthographicSize;
    float w = h * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    Vec2 c = transform().position();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
