// Scene registration and loading, forwarded to the current Application; a
// load requested during a frame happens at the end of that frame.
#include "engine/core/SceneManager.hpp"

#include "engine/core/Application.hpp"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Application::Current().RegisterScene(buildIndex, std::move(name), std::move(builder));
}

void SceneManager::LoadScene(int buildIndex) { Application::Current().RequestSceneLoad(buildIndex, nullptr); }

void SceneManager::LoadScene(std::string_view name) {
    auto& app = Application::Current();
    app.RequestSceneLoad(app.SceneIndexOf(name), nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    Application::Current().RequestSceneLoad(buildIndex, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto& app = Application::Current();
    return LoadSceneAsync(app.SceneIndexOf(name));
}

Scene& SceneManager::GetActiveScene() { return Application::Current().activeScene(); }


}  // namespace engine
