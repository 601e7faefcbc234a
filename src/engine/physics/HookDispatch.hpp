#pragma once
// Calls a hook on every active and enabled component of an object, the way
// the frame loop calls its own hooks: a throwing handler is logged and the
// others still run. Objects that are switched off or about to be removed
// hear nothing.
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine::physics_detail {

template <class Fn>
void DispatchHook(GameObject& object, const char* hook, Fn&& call) {
    // Index loop: a handler may add components to this object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        if (!object.alive() || !object.activeInHierarchy() || object.destroyPending()) return;
        Component& c = *object.components()[i];
        if (!c.alive() || !c.isActiveAndEnabled()) continue;
        try {
            call(c);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + hook + " of " + typeid(c).name() + " on \"" + object.name +
                       "\": " + e.what());
        }
    }
}

}  // namespace engine::physics_detail
