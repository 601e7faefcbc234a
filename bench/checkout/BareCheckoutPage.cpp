// The floor for the game's first checkout page: a bare WebKitGTK program doing
// the same work with the same settings as the game's view (one ephemeral
// context, a popup window of the page's size holding the view under a spinner
// overlay, no file access, no windows the page opens, no inspector, no
// clipboard), run by gtk_main's own loop. It makes and shows the view, then
// prints the milliseconds from asking for the page to the page loaded.
// bench/checkout/first-page.sh runs it beside bench_CheckoutOpen.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>

#include "CheckoutPage.hpp"
#include "engine/webview/webkit/PageSettings.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    Clock::time_point asked;
    double pageMs = 0;
};

void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto* run = static_cast<Run*>(data);
    run->pageMs = std::chrono::duration<double, std::milli>(Clock::now() - run->asked).count();
    gtk_main_quit();
}

}  // namespace

int main() {
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "GTK cannot start: no display\n");
        return 1;
    }
    bench_checkout::PageServer server;
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_default_size(GTK_WINDOW(window), bench_checkout::kPageWidth, bench_checkout::kPageHeight);
    gtk_window_move(GTK_WINDOW(window), bench_checkout::kPageX, bench_checkout::kPageY);
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
    GtkWidget* spinner = gtk_spinner_new();
    gtk_widget_set_no_show_all(spinner, TRUE);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), spinner);
    gtk_container_add(GTK_CONTAINER(window), overlay);
    engine::PageSettings::LockDown(view);
    GdkRGBA white{1, 1, 1, 1};
    webkit_web_view_set_background_color(view, &white);
    gtk_widget_show_all(window);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }

    Run run;
    g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), &run);
    run.asked = Clock::now();
    webkit_web_view_load_uri(view, server.url().c_str());
    gtk_main();
    std::printf("page_ms %.3f\n", run.pageMs);
    return 0;
}
