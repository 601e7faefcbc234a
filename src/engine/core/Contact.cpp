/*
 * Locates a contact by its locator, else the other object's position, else Vec2{}.
 */
#include "engine/core/Contact.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Vec2 Contact::point() const {
    if (locate_) return locate_(where_, *this);
    const GameObject* o = other.get();
    return o ? o->transform().position() : Vec2{};
}

}  // namespace engine
