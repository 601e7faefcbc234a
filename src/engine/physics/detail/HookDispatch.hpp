#pragma once
// Calls a hook on every active and enabled component of an object, the way
// the frame loop calls its own hooks: a throwing handler is logged and the
// others still run. Objects that are switched off or about to be removed
// hear nothing.
#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine::physics_detail {

// Calls one component's hook; false once its object hears no more.
template <class Fn>
bool CallHook(GameObject& object, Component& c, const char* hook, Fn& call) {
    if (!object.alive() || !object.activeInHierarchy() || object.destroyPending()) return false;
    if (!c.alive() || !c.isActiveAndEnabled()) return true;
    try {
        call(c);
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of " + typeid(c).name() + " on \"" + object.name +
                   "\": " + e.what());
    }
    return true;
}

template <class Fn>
void DispatchHook(GameObject& object, const char* hook, Fn&& call) {
    // Index loop: a handler may add components to this object.
    for (std::size_t i = 0; i < object.components().size(); ++i)
        if (!CallHook(object, *object.components()[i], hook, call)) return;
}

// A stay reaches only the object's stay listeners; one found without a
// handler of its own leaves the list.
inline void DispatchStay(GameObject& object, const Contact& contact) {
    std::vector<Component*>& listeners = object.contactStayListeners();
    auto call = [&contact](Component& c) { c.OnContactStay(contact); };
    bool dropped = false;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        Component& c = *listeners[i];
        if (!CallHook(object, c, "OnContactStay", call)) break;
        dropped = dropped || !c.hearsContactStays();
    }
    if (dropped) std::erase_if(listeners, [](const Component* c) { return !c->hearsContactStays(); });
}

}  // namespace engine::physics_detail
