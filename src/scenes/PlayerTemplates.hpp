#pragma once
// The player character's templates and the scene's controls for it: the
// character (body, gun, hit-point bar, physics, walking, gun and the mark of
// the pad's stand-in pointer), its projectile, its death effect and the
// on-screen joystick of the phone.
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Joystick;
}
}  // namespace engine

class PlayerTemplates {
public:
    static constexpr const char* kPlayer = "Player/Character";
    static constexpr const char* kBolt = "Player/Bolt";
    static constexpr const char* kDeath = "Player/Death";
    // The character's child that marks the pad's stand-in pointer.
    static constexpr const char* kPadAim = "PadAim";

    static void RegisterAll();
    // The joystick in the lower-left corner of a screen canvas.
    static engine::Ref<engine::ui::Joystick> Joystick(engine::Transform& canvas);
};
