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
    static bool Exists(std::string_view name);
    // Instantiates under parent (or at the root). Throws std::out_of_range for
    // an unknown template: that is a configuration fault, not a game event.
    static GameObject& Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject& Instantiate(std::string_view name, Vec2 position, float rotation = 0,
                                   Transform* parent = nullptr);
};

}  // namespace engine
