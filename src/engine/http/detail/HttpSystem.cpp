#include "engine/http/detail/HttpSystem.hpp"

#include "engine/core/Application.hpp"
#include "engine/http/HttpClient.hpp"

namespace engine {

void HttpSystem::BeforeUpdate() { HttpClient::Instance().Poll(); }

void HttpSystem::EnsureRegistered() {
    if (!Application::HasCurrent()) return;
    Application& app = Application::Current();
    if (app.FindSystem<HttpSystem>()) return;
    // Sends often come from inside a frame (a button's click event is itself
    // dispatched by a system); adding a system then waits for the next frame.
    if (app.inFrame()) {
        app.Post([&app] { app.GetSystem<HttpSystem>(); });
    } else {
        app.GetSystem<HttpSystem>();
    }
}

}  // namespace engine
