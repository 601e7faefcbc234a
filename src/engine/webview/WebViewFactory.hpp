#pragma once
// Makes web views. The native one is WebKitGTK in a window of the game's own;
// WebKit lives in a module (libengine_webview_webkit.so) that is loaded on
// first use, so the game starts without it. An installed game loads it
// from its module folder (see InstallPaths), a build the one it made; never
// one from the current folder.
//
// Loading the module, starting GTK and making a view take a quarter of a
// second, too long for one frame: a screen from which a checkout may follow
// calls Prepare, and the view is made ahead, hidden, a piece a frame (the
// module loads and GTK starts on a thread of its own). The next Create hands
// it out; one asked for before it is ready finishes the work at once.
#include <memory>
#include <string>

#include "engine/webview/WebView.hpp"

namespace engine {

class WebViewFactory {
public:
    struct Result {
        std::unique_ptr<WebView> view;  // hidden; null when there is none
        std::string error;              // why not: no module, or GTK cannot start (no display)
    };
    // Without a view the caller falls back to the system browser.
    static Result Create();

    // Starts making a view ahead, unless one is made or on its way.
    static void Prepare();
    // Runs the next piece of that; WebViewSystem calls it every frame.
    static void AdvancePreparation();
    // A view made ahead waits for the next Create.
    static bool Prepared();
    // Closes a view made ahead that nobody took (the module and GTK stay).
    static void ReleasePrepared();
    // Waits for a module load under way. WebViewSystem calls it as the
    // application ends: a thread still inside GTK or the GL drivers while the
    // process's static objects are destroyed would hang or crash the exit.
    static void FinishLoading();

    // Tests put a scripted double here (FakeWebViews does); an empty maker
    // restores the native view. A view made ahead by the former maker is closed.
    static void SetBackendMaker(WebView::BackendMaker maker);

    // Replaces the places searched for the module; only before it is loaded.
    static void SetModulePath(std::string path);
    // True once the module is loaded; it then stays for the process's life.
    static bool NativeLoaded();
};

}  // namespace engine
