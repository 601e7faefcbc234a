#pragma once
// The line between the game's WebView and a platform's page view. The
// WebKitGTK backend lives in a module that is dlopened on first use, so
// everything here is header-only: the module links no engine code.
#include <cstdint>
#include <string>

#include "engine/math/Math.hpp"

namespace engine {

// What a backend reports, always from the loop thread (the GTK pump runs
// there). The game-side WebView queues each report and runs the game's
// handler later in the frame, never inside the backend's own call stack.
class WebViewEvents {
public:
    virtual ~WebViewEvents() = default;
    virtual void PageStarted(const std::string& url) = 0;
    virtual void PageFinished(int statusCode, const std::string& url) = 0;
    // A load that ended without a page (refused connection, bad address).
    // A load the game stopped or replaced is not reported at all.
    virtual void PageFailed(const std::string& url, const std::string& error) = 0;
    virtual void ProgressChanged(float progress) = 0;
    // The page was about to open an address that PageAddressRule refuses
    // (a link, redirect, new window or frame); it was not opened.
    virtual void AddressRefused(const std::string& url) = 0;
    // The page (window.close()) or the window's close button asks to close.
    virtual void CloseRequested() = 0;
    virtual void ScriptCompleted(int call, bool succeeded, const std::string& data) = 0;
};

enum class ScriptKind {
    Add,       // run as page code: its functions stay defined for the page's lifetime
    Evaluate,  // run and report the value of its last expression
};

// Where a backend shows its page: laid into the game window (its X11 id), or,
// with none, in a window of its own centred on the screen.
struct WebViewHost {
    std::uint64_t x11Window = 0;
};

// Destroying a backend closes its page and its window.
class WebViewBackend {
public:
    virtual ~WebViewBackend() = default;
    virtual void Load(const std::string& url) = 0;
    virtual void GoBack() = 0;
    virtual std::string Url() const = 0;
    virtual void Stop() = 0;
    virtual void CleanCache() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetSpinnerWhileLoading(bool on) = 0;
    virtual void SetBackgroundColor(Color color) = 0;
    // The page's area in the game window, in its pixels (origin top-left).
    // A window of its own takes the size and stays where it is.
    virtual void SetFrame(Rect frame) = 0;
    virtual bool Embedded() const = 0;
    // The page's own X11 window; 0 without one.
    virtual std::uint64_t NativeWindow() const = 0;
    // Completes with ScriptCompleted(call, ...) unless the backend is destroyed first.
    virtual void RunScript(int call, ScriptKind kind, const std::string& script) = 0;
};

// The module's exported functions. Create makes a view, starting whatever
// every view needs first; null with *error set when there can be no view
// (GTK cannot start: no display).
using CreateWebViewBackend = WebViewBackend* (*)(WebViewEvents* events, const WebViewHost* host, std::string* error);
inline constexpr const char* kCreateWebViewBackendSymbol = "nk_create_webview_backend";

// The same start, one piece a call (GTK, the theme, then the page context),
// so that it can be spread over frames ahead of Create.
enum class WebViewStart { More, Ready, Failed };
using StartWebViewStep = WebViewStart (*)(std::string* error);
inline constexpr const char* kStartWebViewStepSymbol = "nk_start_webview_step";

// GTK's part of the start alone (gtk_init_check: the display and its GL
// visuals), for the thread that loads the module: GTK keeps to one thread at a
// time, and nothing touches it before the module is handed to the loop
// thread. Only that: with the theme loaded there too, the window test of the
// page's keyboard failed more often under load, so it is a step of its own. False
// when GTK cannot start; the first step then tries again. GTK leaves the
// process's locale to the caller, who sets it on the loop thread.
using StartWebViewGtk = bool (*)();
inline constexpr const char* kStartWebViewGtkSymbol = "nk_start_webview_gtk";

}  // namespace engine
