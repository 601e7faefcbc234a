#pragma once
// The application-wide singleton rule: the first instance survives scene
// loads; any later instance removes its whole object at once.
#include "engine/core/GameObject.hpp"

namespace engine {

template <class T>
class AppSingleton : public Component {
public:
    static T* instance() { return instance_.get(); }

    void Awake() final {
        if (instance_ && instance_.get() != this) {
            Destroy(gameObject());
            return;
        }
        instance_ = Ref<T>(static_cast<T*>(this));
        DontDestroyOnLoad(gameObject());
        AwakeSingleton();
    }

protected:
    // The creation hook of the one instance that stays.
    virtual void AwakeSingleton() {}

private:
    static inline Ref<T> instance_;
};

}  // namespace engine
