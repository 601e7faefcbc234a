#pragma once
// The scene-wide instance of a manager: the component stores itself in its
// class's static `instance` when it is created, and the reference turns null
// once the component is gone with its scene. A manager that has more to do
// when created calls SceneInstance<T>::Awake() first.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

template <class T>
class SceneInstance : public Component {
public:
    static inline Ref<T> instance;

    void Awake() override { instance = static_cast<T*>(this); }
};

}  // namespace engine
