#pragma once
// The running frame loop as game code sees it, without the loop's state:
// whether one runs, its live components (and the searches over them), its
// systems, and posting a task from another thread. A Loop is a handle passed
// by value: kept, it still names the loop that ran when it was taken.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

namespace engine {

class Application;

class Loop {
public:
    static bool Running();
    // Throws std::logic_error when no loop runs.
    static Loop Current();

    // Thread-safe: runs the task on the loop thread at the start of the next frame.
    void Post(std::function<void()> task) const;
    // In creation order, switched-off ones included.
    const std::vector<Component*>& LiveComponents() const;
    // The system of type T, created on first use.
    template <class T>
    T& GetSystem() const {
        return static_cast<T&>(SystemOf(std::type_index(typeid(T)), [] { return std::unique_ptr<System>(new T()); }));
    }

private:
    explicit Loop(Application& app) : app_(&app) {}
    System& SystemOf(std::type_index key, std::unique_ptr<System> (*make)()) const;

    Application* app_;
};

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : Loop::Current().LiveComponents())
        if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) out.push_back(t);
    return out;
}

template <class T>
T* FindKeptObjectOfType(Ref<T>& kept) {
    if (kept && kept->isActiveAndEnabled()) return kept.get();
    kept = nullptr;
    for (Component* c : Loop::Current().LiveComponents()) {
        if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) {
            kept = t;
            break;
        }
    }
    return kept.get();
}

}  // namespace engine
