/*
 * Sets up and tears down an application and tracks which one is current. Each remembers its
 * predecessor and puts it back when destroyed, so nested applications must end in reverse order. A
 * map owns the systems by type, while a separate vector lists them by order.
 */
#include "engine/core/detail/Application_parts.hpp"

#include "engine/input/Input.hpp"

namespace engine {

namespace {
Application* g_current = nullptr;
}  // namespace

Application::Application()
    : routines_(std::make_unique<Routines>()),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      previous_(g_current) {
    g_current = this;
    Input::Reset();
}

Application::~Application() {
    // Objects are destroyed while the systems still exist and Current still answers.
    DestroyRoots([](GameObject&) { return true; });
    FreeAllKept();
    routines_->entries.clear();
    systems_.clear();
    g_current = previous_;
}

Application& Application::Current() {
    if (!g_current) throw std::logic_error("no engine::Application is running");
    return *g_current;
}

bool Application::HasCurrent() { return g_current != nullptr; }

std::vector<GameObject*> Application::liveObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& go : objects_)
        if (go->alive()) out.push_back(go.get());
    return out;
}

void Application::AddSystem(std::type_index key, std::unique_ptr<System> system) {
    System* raw = system.get();
    systems_.emplace(key, std::move(system));
    orderedSystems_.push_back(raw);
    // Equal orders keep their creation sequence: adding a 0 to 0, 5 puts it between them.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

}  // namespace engine
