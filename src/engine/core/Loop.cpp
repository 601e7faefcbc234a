/*
 * Forwards a handle's calls to its Application, and looks up systems by type, making one on a
 * miss.
 */
#include "engine/core/Loop.hpp"

#include "engine/core/Application.hpp"

namespace engine {

bool Loop::Running() { return Application::HasCurrent(); }

Loop Loop::Current() { return Loop(Application::Current()); }

void Loop::Post(std::function<void()> task) const { app_->Post(std::move(task)); }

const std::vector<Component*>& Loop::LiveComponents() const { return app_->liveComponents(); }

System& Loop::SystemOf(std::type_index key, std::unique_ptr<System> (*make)()) const {
    auto it = app_->systems_.find(key);
    if (it != app_->systems_.end()) return *it->second;
    std::unique_ptr<System> owned = make();
    // Taken before the move, which leaves owned null; the system itself stays at the same address.
    System& system = *owned;
    app_->AddSystem(key, std::move(owned));
    return system;
}

}  // namespace engine
