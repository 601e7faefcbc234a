#pragma once
// What a component learns about a physics contact.
#include <string>
#include <utility>

#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class GameObject;

class Contact {
public:
    // How the physics world works out the point, from what it handed over.
    using Locator = Vec2 (*)(const void* where, const Contact& contact);

    Contact() = default;
    Contact(Ref<GameObject> other, std::string otherTag, Locator locate = nullptr, const void* where = nullptr)
        : other(std::move(other)), otherTag(std::move(otherTag)), locate_(locate), where_(where) {}

    Ref<GameObject> other;  // the object on the other side
    std::string otherTag;   // its tag when the contact was reported

    // A world point of the contact (the other object's position when
    // unknown). Few handlers want it, so it is worked out only when asked,
    // from the world as it is: ask within the handler.
    Vec2 point() const;

private:
    Locator locate_ = nullptr;
    const void* where_ = nullptr;
};

}  // namespace engine
