// The module's entry points, the only symbols it exports (the rest is hidden).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "engine/webview/webkit/WebKitView.hpp"

namespace {

// One context for every view of the run, kept in memory only: nothing a
// payment page stores (cookies, cache) outlives the process.
WebKitWebContext* context = nullptr;
bool gtkStarted = false;

}  // namespace

extern "C" __attribute__((visibility("default"))) bool nk_start_webview_gtk() {
    if (gtkStarted) return true;
    gtk_disable_setlocale();
    gtkStarted = gtk_init_check(nullptr, nullptr);
    return gtkStarted;
}

extern "C" __attribute__((visibility("default"))) engine::WebViewStart nk_start_webview_step(std::string* error) {
    if (!gtkStarted) {
        if (nk_start_webview_gtk()) return engine::WebViewStart::More;
        *error = "GTK cannot start: no display (DISPLAY or WAYLAND_DISPLAY)";
        return engine::WebViewStart::Failed;
    }
    if (!context) context = webkit_web_context_new_ephemeral();
    return engine::WebViewStart::Ready;
}

extern "C" __attribute__((visibility("default"))) engine::WebViewBackend* nk_create_webview_backend(
    engine::WebViewEvents* events, const engine::WebViewHost* host, std::string* error) {
    engine::WebViewStart start = engine::WebViewStart::More;
    while (start == engine::WebViewStart::More) start = nk_start_webview_step(error);
    if (start == engine::WebViewStart::Failed) return nullptr;
    return new engine::WebKitView(context, *events, *host);
}
