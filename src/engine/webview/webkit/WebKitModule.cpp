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
bool themeLoaded = false;

// What the page context and a view's first frames would otherwise load inside
// their own frames: the theme (GTK's settings parse it; the context asks for
// them) and the spinner's icon (the SVG loader and its library).
void LoadTheme() {
    gtk_settings_get_default();
    GdkPixbuf* icon = gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), "process-working-symbolic", 16,
                                               GTK_ICON_LOOKUP_FORCE_SIZE, nullptr);
    if (icon) g_object_unref(icon);
    themeLoaded = true;
}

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
    if (!themeLoaded) {
        LoadTheme();
        return engine::WebViewStart::More;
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
