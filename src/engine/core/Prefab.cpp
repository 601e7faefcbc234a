// Templates registered by name and instantiated into the active scene.
#include "engine/core/Prefab.hpp"

#include "engine/core/Application.hpp"

namespace engine {

void Prefab::Register(std::string name, Factory factory) {
    // The last argument chooses pooling: false here, so a removed root is freed instead of being
    // kept for reuse.
    Application::Current().RegisterPrefab(std::move(name), std::move(factory), false);
}

void Prefab::RegisterPooled(std::string name, Factory factory) {
    Application::Current().RegisterPrefab(std::move(name), std::move(factory), true);
}

bool Prefab::Exists(std::string_view name) { return Application::Current().HasPrefab(name); }

GameObject& Prefab::Instantiate(std::string_view name, Transform* parent) {
    // Without a position the rotation of 0 is only a filler argument.
    return Application::Current().InstantiatePrefab(name, parent, std::nullopt, 0);
}

GameObject& Prefab::Instantiate(std::string_view name, Vec2 position, float rotation, Transform* parent) {
    // Passing a position, even (0, 0), fills the optional, unlike the overload above.
    return Application::Current().InstantiatePrefab(name, parent, position, rotation);
}

}  // namespace engine
