#pragma once
// Makes web views. The native one is WebKitGTK in a window of the game's own;
// WebKit lives in a module (libengine_webview_webkit.so) that is loaded on the
// first Create, so the game starts without it. An installed game loads it
// from its module folder (see InstallPaths), a build the one it made; never
// one from the current folder.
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

    // Tests put a scripted double here (FakeWebViews does); an empty maker
    // restores the native view.
    static void SetBackendMaker(WebView::BackendMaker maker);

    // Replaces the places searched for the module; only before it is loaded.
    static void SetModulePath(std::string path);
    // True once the module is loaded; it then stays for the process's life.
    static bool NativeLoaded();
};

}  // namespace engine
