#pragma once
// The WebKitGTK page view: a WebKitWebView in a GTK window laid into the game
// window (WindowEmbedder) or, without an X11 game window, in a window of its
// own centred on the screen, with a spinner laid over it while a page loads. Built only into the module
// that WebViewFactory loads on first use; it reports through WebViewEvents.
// Every navigation the page starts (links, redirects, new windows, frames) is
// held to PageAddressRule in the view's navigation policy, and pages get no
// file access.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "engine/webview/WebViewBackend.hpp"
#include "engine/webview/webkit/WindowEmbedder.hpp"

namespace engine {

class WebKitView final : public WebViewBackend {
public:
    WebKitView(WebKitWebContext* context, WebViewEvents& events, const WebViewHost& host);
    ~WebKitView() override;
    WebKitView(const WebKitView&) = delete;
    WebKitView& operator=(const WebKitView&) = delete;

    void Load(const std::string& url) override;
    void GoBack() override;
    std::string Url() const override;
    void Stop() override;
    void CleanCache() override;
    void SetVisible(bool visible) override;
    void SetSpinnerWhileLoading(bool on) override;
    void SetBackgroundColor(Color color) override;
    void SetFrame(Rect frame) override;
    bool Embedded() const override { return embedder_ != nullptr; }
    std::uint64_t NativeWindow() const override;
    void RunScript(int call, ScriptKind kind, const std::string& script) override;

private:
    struct PendingScript;

    static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void OnResourceLoadStarted(WebKitWebView* view, WebKitWebResource* resource, WebKitURIRequest* request,
                                      gpointer self);
    static void OnMainResourceFailed(WebKitWebResource* resource, GError* error, gpointer self);
    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error,
                                 gpointer self);
    static void OnProgress(GObject* view, GParamSpec* property, gpointer self);
    static void OnPageClose(WebKitWebView* view, gpointer self);
    static gboolean OnWindowDelete(GtkWidget* window, GdkEvent* event, gpointer self);
    static void OnScriptDone(GObject* view, GAsyncResult* result, gpointer pending);
    static void DestroyWindow(WebKitWebView* view, gpointer window);

    void Refuse(const std::string& url);
    void WatchMainResource(WebKitWebResource* resource);
    int StatusCode() const;
    void ShowSpinner(bool loading);

    WebViewEvents& events_;
    GtkWidget* window_;
    std::unique_ptr<WindowEmbedder> embedder_;  // null: a window of its own
    GtkWidget* spinner_;
    WebKitWebView* view_;
    // Cancelled when the view goes, so late script answers find no view.
    GCancellable* cancellable_;
    bool spinnerWhileLoading_ = false;
    bool loading_ = false;
    bool loadFailed_ = false;
    bool stopped_ = false;  // the game stopped the load in hand
    std::string refused_;   // the address refused last
    // Navigations let through, and how many there were when the main
    // resource in hand started: a later one means a newer load replaced it.
    int navigationsAllowed_ = 0;
    int navigationsAtMainStart_ = 0;
    WebKitWebResource* mainResource_ = nullptr;  // a reference of our own while watched
};

}  // namespace engine
