#pragma once
// What a component learns about a physics contact.
#include <string>

#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class GameObject;

struct Contact {
    Ref<GameObject> other;  // the object on the other side
    std::string otherTag;   // its tag when the contact was reported
    Vec2 point;             // a world point of the contact (the other body's position when unknown)
};

}  // namespace engine
