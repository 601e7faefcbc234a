#pragma once
// The game view: pinch and wheel zoom within zoomLimit, a drag pan with the
// primary pointer, an optional clamp of the own node to a box, and last of
// all the own node placed at the player character plus a fixed offset.
//
// Zoom is the main camera's orthographicSize (half the visible height). On
// the main camera itself the follow undoes the pan and the clamp in the same
// frame, so the view simply follows the character; on a node that carries
// the camera the pan moves the camera relative to the followed node.
//
// A drag with the right or the middle mouse button looks around: it shifts
// the followed point (the left button aims and places, so its drag does not),
// until the character next walks. With islandBounds set, the view's centre
// never leaves that box, so the island stays in sight.
//
// The world is flat, so positions and limits are 2D: x against widthLimit,
// y against heightLimit. Every limit pair is (min, max).
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraManager : public engine::Component {
public:
    static constexpr float kPinchZoomPerPixel = 0.01f;

    float zoomSpeed = 0;
    bool enableMovementLimits = false;
    engine::Vec2 heightLimit;
    engine::Vec2 widthLimit;
    engine::Vec2 zoomLimit;
    engine::Vec2 initialPos;
    engine::Vec2 pos;
    engine::Vec2 touchStart;
    engine::Vec2 offset;
    engine::Ref<engine::Transform> player;
    engine::Vec2 panOffset;
    engine::Rect islandBounds;  // none while empty

    void Start() override;
    void LateUpdate() override;

    // value held to [limit.x, limit.y]; the minimum wins when the two cross.
    static float Clamp(float value, engine::Vec2 limit);

private:
    void PinchZoom(engine::Camera& camera) const;
    void DragPan(engine::Camera& camera) const;
    void WheelZoom(engine::Camera& camera) const;
    void ClampToBox();
    void LookAround(engine::Camera& camera);
    void Follow();

    engine::Vec2 lookGrab_;
    engine::Vec2 lastPlayer_;
};
