#include "engine/webview/WebViewFactory.hpp"

#include <dlfcn.h>

#include <utility>

#include "engine/os/InstallPaths.hpp"
#include "engine/platform/NativeWindow.hpp"

namespace engine {

namespace {

constexpr const char* kModuleName = "libengine_webview_webkit.so";

struct ModuleState {
    WebView::BackendMaker maker;  // empty: the native module
    std::string pathOverride;
    CreateWebViewBackend create = nullptr;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

std::string ModulePath() {
    if (!State().pathOverride.empty()) return State().pathOverride;
    if (InstallPaths::InBuildTree()) return NK_WEBVIEW_MODULE_PATH;
    return (InstallPaths::ModuleFolder() / kModuleName).string();
}

// GTK and WebKit cannot be unloaded safely, so the module is never closed.
CreateWebViewBackend LoadModule(std::string& error) {
    if (State().create) return State().create;
    const std::string path = ModulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = "web view module cannot be loaded: " + std::string(why ? why : path);
        return nullptr;
    }
    auto create = reinterpret_cast<CreateWebViewBackend>(dlsym(module, kCreateWebViewBackendSymbol));
    if (!create) {
        error = "web view module " + path + " has no " + kCreateWebViewBackendSymbol;
        return nullptr;
    }
    State().create = create;
    return create;
}

std::unique_ptr<WebViewBackend> MakeNative(WebViewEvents& events, std::string& error) {
    CreateWebViewBackend create = LoadModule(error);
    if (!create) return nullptr;
    // A page laid into the game window leaves it before the window goes.
    static const bool closesWithTheWindow = [] {
        NativeWindow::WhenDetached(WebView::CloseAll);
        return true;
    }();
    static_cast<void>(closesWithTheWindow);
    const WebViewHost host{NativeWindow::x11Window()};
    return std::unique_ptr<WebViewBackend>(create(&events, &host, &error));
}

}  // namespace

WebViewFactory::Result WebViewFactory::Create() {
    Result result;
    const WebView::BackendMaker& maker = State().maker;
    result.view = WebView::Make(maker ? maker : WebView::BackendMaker(MakeNative), result.error);
    return result;
}

void WebViewFactory::SetBackendMaker(WebView::BackendMaker maker) { State().maker = std::move(maker); }

void WebViewFactory::SetModulePath(std::string path) { State().pathOverride = std::move(path); }

bool WebViewFactory::NativeLoaded() { return State().create != nullptr; }

}  // namespace engine
