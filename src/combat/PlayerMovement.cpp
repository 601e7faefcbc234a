#include "combat/PlayerMovement.hpp"

#include "combat/PlayerHp.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Joystick.hpp"
#include "world/GameManager.hpp"
#include "world/KeyBindings.hpp"
#include "world/LandMap.hpp"

using engine::Input;
using engine::Vec2;

namespace {
// Compared with a squared length, so a stick counts as resting below a deflection of 0.00001.
constexpr float kRestingStickSquared = 1e-10f;

}  // namespace

bool PlayerMovement::Mobile() { return GameManager::instance && GameManager::instance->isMobile; }

void PlayerMovement::Start() {
    pHp = GetComponent<PlayerHp>();
    rb = GetComponent<engine::Rigidbody2D>();
    if (!joystick) return;
    if (!Mobile()) {
        joystick->gameObject().SetActive(false);
        return;
    }
    // The joystick keeps these listeners, so they hold a checked reference and do nothing once
    // this component is gone.
    engine::Ref<PlayerMovement> self(this);
    joystick->onMove.AddListener([self](Vec2 v) {
        if (self) self->JoystickMovement(v);
    });
    joystick->onStop.AddListener([self] {
        if (self) self->StopJoystick();
    });
}

// Once the game is over the character stands and keeps its facing, whatever
// the keys, the pad or the pointer do.
void PlayerMovement::Update() {
    if (GameManager::Over()) {
        Walk({});
    } else if (engine::Gamepad::inUse()) {
        PadMovement();
    } else {
        if (!Mobile()) KeyboardMovement();
        LookAtPointer();
    }
    if (pHp) pHp->SetHpBarPosition();
}

// Up wins over down and left over right; a diagonal walks no faster than a
// single key.
void PlayerMovement::KeyboardMovement() {
    Vec2 direction;
    if (KeyBindings::Held(GameAction::WalkUp))
        direction = {0, 1};
    else if (KeyBindings::Held(GameAction::WalkDown))
        direction = {0, -1};
    if (KeyBindings::Held(GameAction::WalkLeft))
        direction.x = -1;
    else if (KeyBindings::Held(GameAction::WalkRight))
        direction.x = 1;
    if (direction != Vec2{}) direction = direction.Normalized();
    Walk(direction * speed * engine::Time::deltaTime());
}

// The stick's reading is already free of its dead zone; facing keeps the
// last aim while the right stick rests, so a shot goes where it was aimed.
void PlayerMovement::PadMovement() {
    Walk(engine::Gamepad::LeftStick() * speed * engine::Time::deltaTime());
    Vec2 aim = engine::Gamepad::RightStick();
    if (aim != Vec2{}) Face(aim);
}

void PlayerMovement::JoystickMovement(Vec2 vec) {
    if (GameManager::Over()) return;
    transform().SetRotation(engine::mathf::Angle(vec));
    Walk(vec * speed * engine::Time::deltaTime());
}

// The body keeps its last velocity until told otherwise, so releasing the stick has to clear it.
void PlayerMovement::StopJoystick() { Walk({}); }

void PlayerMovement::Walk(Vec2 velocity) {
    if (!rb) return;
    rb->velocity = LandMap::Keep(transform().position(), velocity, landReach);
    rb->angularVelocity = 0;
}

void PlayerMovement::LookAtPointer() {
    // While the joystick is pushed it decides the facing; once it rests, the last touch does.
    if (Mobile() && joystick && joystick->inputVector().SqrLength() >= kRestingStickSquared) return;
    Face(PointerWorldPosition() - transform().position());
}

void PlayerMovement::Face(Vec2 direction) {
    // A zero vector has no direction, so the present facing stays.
    if (direction == Vec2{}) return;
    transform().SetRotation(engine::mathf::Angle(direction));
}

Vec2 PlayerMovement::PointerWorldPosition() {
    // The last touch in the list is remembered, so on mobile the aim stays there after the finger
    // lifts.
    if (Input::touchCount() > 0) lastTouch_ = Input::GetTouch(Input::touchCount() - 1).position;
    Vec2 screen = Mobile() ? lastTouch_ : Input::mousePosition();
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}
