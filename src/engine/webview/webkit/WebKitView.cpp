/*
 * Shows a page with WebKitGTK and turns its signals into WebViewEvents calls. The constructor
 * builds window, page and spinner and connects static handlers that get this object as their data;
 * requests go straight to GTK, and results come back through those handlers. The start of a load
 * clears the failed and stopped flags, Stop and failures set them, and the later handlers read
 * them to decide what is reported. Each script is answered through a PendingScript of its own. The
 * destructor cuts the links to this object first, because the window and page may outlive it.
 */
#include "engine/webview/webkit/WebKitView.hpp"

#include <gdk/gdkx.h>

#include <algorithm>
#include <memory>

#include "engine/webview/PageAddressRule.hpp"
#include "engine/webview/webkit/PageSettings.hpp"

namespace engine {

namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;
constexpr int kSpinnerSize = 48;

// Takes over a string that GLib allocated: copies it, then frees it. Null gives "", and g_free
// accepts null.
std::string Owned(char* text) {
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

// Strings as they are, undefined and null as "", the rest as JSON.
std::string ValueText(JSCValue* value) {
    if (jsc_value_is_undefined(value) || jsc_value_is_null(value)) return "";
    if (jsc_value_is_string(value)) return Owned(jsc_value_to_string(value));
    char* json = jsc_value_to_json(value, 0);
    // A value for which no JSON comes back is given in its string form instead.
    return json ? Owned(json) : Owned(jsc_value_to_string(value));
}

}  // namespace

// Carries one RunScript call to its answer. RunScript allocates it and OnScriptDone deletes it.
// The owner pointer may dangle by then, so it may be followed only after the cancellable is found
// not cancelled.
struct WebKitView::PendingScript {
    WebKitView* owner;
    GCancellable* cancellable;  // a reference of its own: it outlives the owner
    int call;
    ScriptKind kind;

    ~PendingScript() { g_object_unref(cancellable); }
};

// Members are initialised in the header's order, and window_ has to come before embedder_, which
// is built on it. A window to be embedded is a popup, which the window manager leaves alone; one
// of its own is an ordinary toplevel.
WebKitView::WebKitView(WebKitWebContext* context, WebViewEvents& events, const WebViewHost& host)
    : events_(events),
      window_(gtk_window_new(host.x11Window ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL)),
      embedder_(host.x11Window ? std::make_unique<WindowEmbedder>(window_, host.x11Window) : nullptr),
      spinner_(gtk_spinner_new()),
      view_(WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context))),
      cancellable_(g_cancellable_new()) {
    gtk_window_set_title(GTK_WINDOW(window_), "Nightkeep");
    gtk_window_set_default_size(GTK_WINDOW(window_), kWindowWidth, kWindowHeight);
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view_));
    gtk_widget_set_size_request(spinner_, kSpinnerSize, kSpinnerSize);
    gtk_widget_set_halign(spinner_, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(spinner_, GTK_ALIGN_CENTER);
    // Showing the window uses gtk_widget_show_all, which would otherwise reveal the spinner with
    // no page loading. Only ShowSpinner decides whether it is visible.
    gtk_widget_set_no_show_all(spinner_, TRUE);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), spinner_);
    gtk_container_add(GTK_CONTAINER(window_), overlay);
    PageSettings::LockDown(view_);

    // These handlers hold a bare pointer to this object, so the destructor has to disconnect them
    // from both view_ and window_.
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "resource-load-started", G_CALLBACK(OnResourceLoadStarted), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "notify::estimated-load-progress", G_CALLBACK(OnProgress), this);
    g_signal_connect(view_, "close", G_CALLBACK(OnPageClose), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnWindowDelete), this);
}

// The order matters: scripts are cancelled and handlers disconnected while the members are still
// valid, so nothing that GTK or WebKit does afterwards calls into a destroyed object.
WebKitView::~WebKitView() {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    WatchMainResource(nullptr);
    gtk_widget_hide(window_);
    // The embedder hands the window back to the screen as it goes, which needs the GTK window
    // still alive, so this comes before the closing below.
    embedder_.reset();
    // The page may still run its unload handlers; the window goes when it agrees.
    g_signal_connect(view_, "close", G_CALLBACK(DestroyWindow), window_);
    webkit_web_view_try_close(view_);
}

void WebKitView::Load(const std::string& url) { webkit_web_view_load_uri(view_, url.c_str()); }

void WebKitView::GoBack() {
    if (webkit_web_view_can_go_back(view_)) webkit_web_view_go_back(view_);
}

std::string WebKitView::Url() const {
    const char* uri = webkit_web_view_get_uri(view_);
    return uri ? uri : "";
}

void WebKitView::Stop() {
    // Set before the call, so that a failure signalled while loading stops already counts as the
    // game's own doing. The next load to start clears it.
    stopped_ = true;
    webkit_web_view_stop_loading(view_);
}

void WebKitView::CleanCache() {
    auto types = static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE);
    // A timespan of 0 clears entries of any age. Just the two caches are named, so cookies stay.
    // The call is asynchronous and passes no callback, so nothing tells when it is done.
    webkit_website_data_manager_clear(webkit_web_view_get_website_data_manager(view_), types, 0, nullptr, nullptr,
                                      nullptr);
}

void WebKitView::SetVisible(bool visible) {
    if (embedder_ && visible) {
        embedder_->Show();
    } else if (embedder_) {
        embedder_->Hide();
    } else if (visible) {
        gtk_widget_show_all(window_);
    } else {
        gtk_widget_hide(window_);
    }
}

void WebKitView::SetFrame(Rect frame) {
    if (embedder_) {
        embedder_->SetFrame(frame);
    } else {
        // GTK needs sizes of at least 1: a width of 0.6 truncates to 0 and becomes 1. The frame's
        // position is not used for a window of its own.
        gtk_window_resize(GTK_WINDOW(window_), std::max(1, static_cast<int>(frame.w)), std::max(1, static_cast<int>(frame.h)));
    }
}

// Gives 0 when there is no X11 window to name: before the GTK window is realized, or on another
// display system such as Wayland.
std::uint64_t WebKitView::NativeWindow() const {
    if (embedder_) return embedder_->window();
    GdkWindow* gdk = gtk_widget_get_window(window_);
    return gdk && GDK_IS_X11_WINDOW(gdk) ? gdk_x11_window_get_xid(gdk) : 0;
}

void WebKitView::SetSpinnerWhileLoading(bool on) {
    spinnerWhileLoading_ = on;
    // Applies the new setting to the load in hand, so that switching it on halfway through a load
    // shows the spinner at once.
    ShowSpinner(loading_);
}

void WebKitView::SetBackgroundColor(Color color) {
    GdkRGBA rgba{color.r, color.g, color.b, color.a};
    webkit_web_view_set_background_color(view_, &rgba);
}

void WebKitView::RunScript(int call, ScriptKind kind, const std::string& script) {
    // The callback gets this allocation and frees it. The extra reference keeps the cancelled
    // state readable after the destructor has dropped the view's own.
    auto* pending = new PendingScript{this, G_CANCELLABLE(g_object_ref(cancellable_)), call, kind};
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        cancellable_, OnScriptDone, pending);
}

// Runs for cancelled scripts too, so the result is always fetched and freed, but the owner is
// touched only when its cancellable is not cancelled. The page comes from the view argument, not
// from the owner, for the same reason.
void WebKitView::OnScriptDone(GObject* view, GAsyncResult* result, gpointer pending) {
    std::unique_ptr<PendingScript> script(static_cast<PendingScript*>(pending));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (!g_cancellable_is_cancelled(script->cancellable)) {
        if (error) {
            script->owner->events_.ScriptCompleted(script->call, false, error->message);
        } else {
            // Only Evaluate passes the value on; another kind of script succeeds with an empty
            // text.
            bool wantsValue = script->kind == ScriptKind::Evaluate;
            script->owner->events_.ScriptCompleted(script->call, true, wantsValue ? ValueText(value) : "");
        }
    }
    if (error) g_error_free(error);
    if (value) g_object_unref(value);
}

// Navigations of the page and its frames, redirects included, and new
// windows all come here; answers are left to WebKit's defaults (and no new
// window is ever created: the view has no "create" handler).
gboolean WebKitView::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer self) {
    // Navigations and new windows carry a navigation decision, which the cast below relies on; a
    // response decision is of another type and must leave first.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* view = static_cast<WebKitView*>(self);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string url = uri ? uri : "";
    if (PageAddressRule::AllowsInPage(url)) {
        // Counted for frames as well as the page. OnMainResourceFailed compares this with the
        // count noted when the main resource started.
        ++view->navigationsAllowed_;
        return FALSE;
    }
    // Returning TRUE tells WebKit that the decision has been made here; without it the default
    // handling would go on to decide.
    webkit_policy_decision_ignore(decision);
    view->Refuse(url);
    return TRUE;
}

void WebKitView::Refuse(const std::string& url) {
    // Remembered so that OnLoadFailed, should the same address then fail the load, can tell that
    // it was just refused.
    refused_ = url;
    events_.AddressRefused(url);
}

void WebKitView::OnResourceLoadStarted(WebKitWebView* webView, WebKitWebResource* resource, WebKitURIRequest*,
                                       gpointer self) {
    auto* view = static_cast<WebKitView*>(self);
    // The signal comes for images, scripts and other parts of the page too; only the main resource
    // is watched.
    if (resource != webkit_web_view_get_main_resource(webView)) return;
    view->navigationsAtMainStart_ = view->navigationsAllowed_;
    view->WatchMainResource(resource);
}

// Moves the "failed" handler from the old main resource to the new one. The old one is
// disconnected before its reference is dropped, as it may live on inside WebKit with a pointer to
// this object. Null just ends the watch.
void WebKitView::WatchMainResource(WebKitWebResource* resource) {
    if (mainResource_) {
        g_signal_handlers_disconnect_by_data(mainResource_, this);
        g_object_unref(mainResource_);
    }
    mainResource_ = resource ? WEBKIT_WEB_RESOURCE(g_object_ref(resource)) : nullptr;
    if (mainResource_) g_signal_connect(mainResource_, "failed", G_CALLBACK(OnMainResourceFailed), this);
}

// A redirect to a file address never reaches the policy: WebKit cancels the
// page's main resource and leaves the load hanging, target unnamed. A
// cancellation that neither the game nor a newer navigation caused is that
// refusal, reported under the address that redirected.
void WebKitView::OnMainResourceFailed(WebKitWebResource* resource, GError* error, gpointer self) {
    auto* view = static_cast<WebKitView*>(self);
    bool cancelled = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
    // If the main resource started at a count of 3 and another navigation was let through since, 4
    // differs from 3: the cancellation belongs to the newer load and is no refusal.
    bool replaced = view->navigationsAllowed_ != view->navigationsAtMainStart_;
    if (!cancelled || !view->loading_ || view->stopped_ || replaced) return;
    view->Refuse(webkit_web_resource_get_uri(resource));
    // Ends the hanging load. It also sets stopped_, so the failure that may follow is not reported
    // as PageFailed on top of the refusal.
    view->Stop();
}

// WebKit signals a finish after a failed load as well, so loadFailed_ holds back PageFinished
// there while the spinner still goes. The events between start and finish are ignored.
void WebKitView::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    auto* view = static_cast<WebKitView*>(self);
    if (event == WEBKIT_LOAD_STARTED) {
        view->loadFailed_ = false;
        view->stopped_ = false;
        view->ShowSpinner(true);
        view->events_.PageStarted(view->Url());
    } else if (event == WEBKIT_LOAD_FINISHED) {
        view->ShowSpinner(false);
        if (!view->loadFailed_) view->events_.PageFinished(view->StatusCode(), view->Url());
    }
}

gboolean WebKitView::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
    auto* view = static_cast<WebKitView*>(self);
    // Set before the returns below, so that a refused or stopped load does not count as finished
    // either.
    view->loadFailed_ = true;
    // A target WebKit will not open (a redirect to data:) fails the load
    // under its own address: a refusal, reported once.
    std::string url = uri ? uri : "";
    if (!PageAddressRule::AllowsInPage(url)) {
        if (url != view->refused_) view->Refuse(url);
        return TRUE;
    }
    // The game knows of a load it stopped or replaced by a newer one. A stop
    // while the answer's policy is being decided fails as "interrupted", not
    // as cancelled, so the stop itself is remembered.
    bool cancelled = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
    if (!cancelled && !view->stopped_)
        view->events_.PageFailed(url, error->message);
    return TRUE;  // no built-in error page: the game decides what the player sees
}

void WebKitView::OnProgress(GObject*, GParamSpec*, gpointer self) {
    auto* view = static_cast<WebKitView*>(self);
    view->events_.ProgressChanged(static_cast<float>(webkit_web_view_get_estimated_load_progress(view->view_)));
}

void WebKitView::OnPageClose(WebKitWebView*, gpointer self) { static_cast<WebKitView*>(self)->events_.CloseRequested(); }

gboolean WebKitView::OnWindowDelete(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<WebKitView*>(self)->events_.CloseRequested();
    // Returning TRUE keeps GTK from destroying the window, which window_ still points to.
    return TRUE;  // the window stays until the game closes the view
}

// Gets the window as its data, not the view object, which is already gone when the page agrees to
// close.
void WebKitView::DestroyWindow(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

// Gives 0 while there is no main resource or it has no response yet.
int WebKitView::StatusCode() const {
    WebKitWebResource* page = webkit_web_view_get_main_resource(view_);
    WebKitURIResponse* response = page ? webkit_web_resource_get_response(page) : nullptr;
    return response ? static_cast<int>(webkit_uri_response_get_status_code(response)) : 0;
}

void WebKitView::ShowSpinner(bool loading) {
    // Kept even with the spinner switched off, because SetSpinnerWhileLoading and
    // OnMainResourceFailed both need to know whether a load is in hand.
    loading_ = loading;
    bool shown = spinnerWhileLoading_ && loading_;
    gtk_widget_set_visible(spinner_, shown);
    if (shown) {
        gtk_spinner_start(GTK_SPINNER(spinner_));
    } else {
        gtk_spinner_stop(GTK_SPINNER(spinner_));
    }
}

}  // namespace engine
