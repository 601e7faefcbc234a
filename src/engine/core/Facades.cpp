// The static facades over the current Application's state.
#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
// Fetched anew on each call, so no reference to the state outlives a change of the current
// Application.
Application::TimeState& T() { return Application::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
// Reads the same field as unscaledTime, not a clock, so two calls between updates of that field
// give the same value.
double Time::realtimeSinceStartup() { return T().unscaledTime; }
float Time::timeScale() { return T().timeScale; }
// A negative scale is stored as 0, so -0.5 gives 0 while 2 stays 2; there is no upper limit.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Application::Current().RegisterScene(buildIndex, std::move(name), std::move(builder));
}

void SceneManager::LoadScene(int buildIndex) { Application::Current().RequestSceneLoad(buildIndex, nullptr); }

void SceneManager::LoadScene(std::string_view name) {
    auto& app = Application::Current();
    // The name is turned into a build index first, so both overloads end in the same request;
    // nullptr means that nobody follows the progress.
    app.RequestSceneLoad(app.SceneIndexOf(name), nullptr);
}

// The caller and the application share ownership of the operation, so either may let go of it
// first.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    Application::Current().RequestSceneLoad(buildIndex, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto& app = Application::Current();
    // The index is an int, which selects the overload above; the operation is created there and
    // only once.
    return LoadSceneAsync(app.SceneIndexOf(name));
}

Scene& SceneManager::GetActiveScene() { return Application::Current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return Application::Current().sceneCount(); }

void Prefab::Register(std::string name, Factory factory) {
    Application::Current().RegisterPrefab(std::move(name), std::move(factory));
}

bool Prefab::Exists(std::string_view name) { return Application::Current().HasPrefab(name); }

GameObject& Prefab::Instantiate(std::string_view name, Transform* parent) {
    // nullopt tells the application that no position was given, which differs from asking for the
    // point (0, 0).
    return Application::Current().InstantiatePrefab(name, parent, std::nullopt, 0);
}

GameObject& Prefab::Instantiate(std::string_view name, Vec2 position, float rotation, Transform* parent) {
    return Application::Current().InstantiatePrefab(name, parent, position, rotation);
}

}  // namespace engine
