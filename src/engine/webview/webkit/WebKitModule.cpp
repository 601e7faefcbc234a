// The module's entry point, the one symbol it exports (the rest is hidden).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "engine/webview/webkit/WebKitView.hpp"

namespace {

// One context for every view of the run, kept in memory only: nothing a
// payment page stores (cookies, cache) outlives the process.
WebKitWebContext* SharedContext() {
    static WebKitWebContext* context = webkit_web_context_new_ephemeral();
    return context;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) engine::WebViewBackend* nk_create_webview_backend(
    engine::WebViewEvents* events, const engine::WebViewHost* host, std::string* error) {
    static bool gtkStarted = false;
    if (!gtkStarted) gtkStarted = gtk_init_check(nullptr, nullptr);
    if (!gtkStarted) {
        *error = "GTK cannot start: no display (DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    return new engine::WebKitView(SharedContext(), *events, *host);
}
