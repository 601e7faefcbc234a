#pragma once
// Walking and facing of the player character. On the desktop it walks with
// the walking actions' keys (WASD or the arrow keys unless rebound) and
// always faces the mouse pointer; on a phone it
// walks with the on-screen joystick and faces the last touch while the stick
// rests. A game controller, while it is the device in use, walks with the
// left stick and aims with the right one. Once the game is over it answers
// none of them and stands.
//
// `speed` is a per-frame factor: the velocity set each frame is speed ×
// direction × frame time, so at 60 frames per second the character walks
// speed / 60 units per second. It never steps off the land: an axis whose
// step would bring a circle of landReach around it over the sea stops.
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Rigidbody2D;
namespace ui {
class Joystick;
}
}  // namespace engine

class PlayerHp;

class PlayerMovement : public engine::Component {
public:
    float speed = 0;
    float landReach = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<PlayerHp> pHp;
    engine::Ref<engine::ui::Joystick> joystick;

    void Start() override;
    void Update() override;

    // The joystick's direction while the finger drags (length at most 1).
    void JoystickMovement(engine::Vec2 vec);
    void StopJoystick();

private:
    static bool Mobile();
    void KeyboardMovement();
    void PadMovement();
    void Walk(engine::Vec2 velocity);
    void LookAtPointer();
    void Face(engine::Vec2 direction);
    // The map point under the mouse, or on a phone under the last touch.
    engine::Vec2 PointerWorldPosition();

    engine::Vec2 lastTouch_;
};
