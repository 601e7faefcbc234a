/*
 * Turns touches, mouse buttons and the wheel into zoom and pan, then puts the node on the player.
 * LateUpdate fixes the order: the press is noted before a drag uses it, and Follow comes last, so
 * with a player set its position replaces that of ClampToBox. LookAround does not move anything
 * itself; it changes panOffset, which Follow adds, limits and resets.
 */
#include "world/CameraManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

using engine::Input;
using engine::Vec2;

namespace {

Vec2 PrimaryPointer() { return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition(); }

// While fingers are down only the first touch is asked, so another finger landing does not move
// the grabbed point.
bool PrimaryPressed() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return Input::GetMouseButtonDown(0);
}

bool PrimaryHeld() { return Input::touchCount() > 0 || Input::GetMouseButton(0); }

constexpr int kRightButton = 1;
constexpr int kMiddleButton = 2;

bool LookButtonPressed() { return Input::GetMouseButtonDown(kRightButton) || Input::GetMouseButtonDown(kMiddleButton); }
bool LookButtonHeld() { return Input::GetMouseButton(kRightButton) || Input::GetMouseButton(kMiddleButton); }

}  // namespace

// The maximum is applied first and the minimum last, which settles crossed limits: 5 within (8, 3)
// becomes 3, then 8. std::clamp is undefined for such a pair.
float CameraManager::Clamp(float value, Vec2 limit) { return std::max(limit.x, std::min(limit.y, value)); }

void CameraManager::Start() {
    initialPos = transform().position();
    // Keeps the first Follow from taking the player's starting place for a step and dropping
    // panOffset.
    if (player) lastPlayer_ = player->position();
}

void CameraManager::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (camera) {
        if (PrimaryPressed()) touchStart = camera->ScreenToWorldPoint(PrimaryPointer());
        // Exactly two fingers pinch; three or more fall through to the drag.
        if (Input::touchCount() == 2)
            PinchZoom(*camera);
        else if (PrimaryHeld())
            DragPan(*camera);
        WheelZoom(*camera);
        LookAround(*camera);
    }
    if (enableMovementLimits) ClampToBox();
    Follow();
}

// The grabbed map point stays under the pointer while the button is held.
void CameraManager::LookAround(engine::Camera& camera) {
    Vec2 under = camera.ScreenToWorldPoint(Input::mousePosition());
    if (LookButtonPressed()) {
        lookGrab_ = under;
        return;
    }
    // Grabbed at x = 10 with the pointer now over x = 7, the offset grows by 3; once Follow has
    // moved the view by that much, 10 lies under the pointer again.
    if (LookButtonHeld()) panOffset = panOffset + (lookGrab_ - under);
}

void CameraManager::Follow() {
    if (!player) return;
    Vec2 at = player->position();
    if (at != lastPlayer_) panOffset = {};  // walking brings the view back to the character
    lastPlayer_ = at;
    Vec2 centre = at + offset + panOffset;
    if (islandBounds.w > 0) {
        centre = {std::clamp(centre.x, islandBounds.x, islandBounds.x + islandBounds.w),
                  std::clamp(centre.y, islandBounds.y, islandBounds.y + islandBounds.h)};
        // Keeps only the part of the pan the bounds allowed. With the player at 0, no offset and a
        // right bound of 10, a pan of 15 is cut to 10, so dragging back answers at once instead of
        // first using up the lost 5.
        panOffset = centre - at - offset;
    }
    transform().SetPosition(centre);
}

// Spreading the fingers by 100 pixels lowers the size by 1: zooms in.
void CameraManager::PinchZoom(engine::Camera& camera) const {
    engine::Touch a = Input::GetTouch(0);
    engine::Touch b = Input::GetTouch(1);
    float now = Vec2::Distance(a.position, b.position);
    // The earlier distance is rebuilt from each finger's last movement, so nothing has to be kept
    // between frames.
    float before = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    camera.orthographicSize = Clamp(camera.orthographicSize - kPinchZoomPerPixel * (now - before), zoomLimit);
}

// The map point grabbed at the press stays under the pointer.
void CameraManager::DragPan(engine::Camera& camera) const {
    // Pressed at x = 4 with the pointer now over x = 6, the camera moves by -2, which brings 4
    // back under the pointer.
    camera.transform().Translate(touchStart - camera.ScreenToWorldPoint(PrimaryPointer()));
}

// Runs every frame, so the size is held to its limits even without a wheel.
void CameraManager::WheelZoom(engine::Camera& camera) const {
    float wheel = Input::mouseScrollDelta() * zoomSpeed * engine::Time::deltaTime();
    camera.orthographicSize = Clamp(camera.orthographicSize - wheel, zoomLimit);
}

void CameraManager::ClampToBox() {
    Vec2 at = transform().position();
    pos = {Clamp(at.x, widthLimit), Clamp(at.y, heightLimit)};
    transform().SetPosition(pos);
}
