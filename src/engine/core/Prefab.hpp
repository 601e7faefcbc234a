#pragma once
// Templates: named factories that build a fresh object tree and wire its
// internal references. The creation hooks of the whole tree run once the
// factory has returned, so they see every configured field.
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Math.hpp"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    // The factory fills the fresh root object (already named and placed).
    using Factory = std::function<void(GameObject& root)>;

    static void Register(std::string name, Factory factory);
    // For what is made and removed all the time (projectiles, effects): a
    // removed root of this template is switched off and kept whole, and the
    // next Instantiate takes it back instead of building anew. It comes back
    // with its objects' places and switches as the template left them, its
    // components as enabled as then, and each component's OnReuse puts back
    // what its last life changed; then OnEnable and Start run as for a fresh
    // object, and it joins the loop's lists at their end. Handles to it are
    // null while it is kept and reach it again once it is taken. The factory
    // must not place the root (Instantiate does). A tree that gained or lost
    // objects or components is freed as usual.
    static void RegisterPooled(std::string name, Factory factory);
    static bool Exists(std::string_view name);
    // Instantiates under parent (or at the root). Throws std::out_of_range for
    // an unknown template: that is a configuration fault, not a game event.
    static GameObject& Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject& Instantiate(std::string_view name, Vec2 position, float rotation = 0,
                                   Transform* parent = nullptr);
};

}  // namespace engine
