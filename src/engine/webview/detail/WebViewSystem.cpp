/*
 * Ties web views to the application's frame and makes its end wait for a module load still
 * running.
 */
#include "engine/webview/detail/WebViewSystem.hpp"

#include "engine/core/Application.hpp"
#include "engine/platform/GtkPump.hpp"
#include "engine/webview/WebView.hpp"
#include "engine/webview/WebViewFactory.hpp"

namespace engine {

WebViewSystem::~WebViewSystem() { WebViewFactory::FinishLoading(); }

void WebViewSystem::BeforeUpdate() {
    // GTK runs first, so that what its callbacks report can be delivered below in the same frame.
    GtkPump::Pump();
    WebViewFactory::AdvancePreparation();
    WebView::DeliverAll();
}

void WebViewSystem::EnsureRegistered() {
    if (!Application::HasCurrent()) return;
    Application& app = Application::Current();
    if (app.FindSystem<WebViewSystem>()) return;
    // Views are usually made inside a frame, while the systems are running.
    if (app.inFrame()) {
        app.Post([&app] { app.GetSystem<WebViewSystem>(); });
    } else {
        app.GetSystem<WebViewSystem>();
    }
}

}  // namespace engine
