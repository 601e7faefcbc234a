#include "engine/webview/WebViewFactory.hpp"

#include <dlfcn.h>

#include <chrono>
#include <clocale>
#include <future>
#include <utility>

#include "engine/os/InstallPaths.hpp"
#include "engine/platform/GtkPump.hpp"
#include "engine/platform/NativeWindow.hpp"
#include "engine/webview/detail/WebViewSystem.hpp"

namespace engine {

namespace {

constexpr const char* kModuleName = "libengine_webview_webkit.so";

struct Module {
    CreateWebViewBackend create = nullptr;
    StartWebViewStep start = nullptr;
    std::string error;  // why there is none
};

// Making a view ahead: the module loads and GTK starts on a thread of its own
// (relocations, the display and its GL visuals: a frame or more),
// then, a frame each, GTK's theme loads and the page context starts on the
// loop thread, and the hidden view is made.
enum class Stage { Idle, Loading, Starting, Making, Ready };

struct ModuleState {
    WebView::BackendMaker maker;  // empty: the native module
    std::string pathOverride;
    Module module;
    Stage stage = Stage::Idle;
    std::future<Module> loading;
    std::unique_ptr<WebView> prepared;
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

// Touches nothing but its own result and GTK, which nobody uses before the
// module is adopted, so that it may run on any thread.
Module OpenModule(const std::string& path) {
    Module module;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        module.error = "web view module cannot be loaded: " + std::string(why ? why : path);
        return module;
    }
    module.create = reinterpret_cast<CreateWebViewBackend>(dlsym(handle, kCreateWebViewBackendSymbol));
    module.start = reinterpret_cast<StartWebViewStep>(dlsym(handle, kStartWebViewStepSymbol));
    auto startGtk = reinterpret_cast<StartWebViewGtk>(dlsym(handle, kStartWebViewGtkSymbol));
    if (!module.create || !module.start || !startGtk) {
        module = Module{};
        module.error = "web view module " + path + " lacks " + kCreateWebViewBackendSymbol + ", " +
                       kStartWebViewStepSymbol + " or " + kStartWebViewGtkSymbol;
        return module;
    }
    // Without a display this fails; the first start step says so and tries again.
    startGtk();
    return module;
}

// GTK would set the process's locale from the environment as it starts; it
// starts off the loop thread, where that would change the locale under the
// game's own formatting, so the loop thread sets it before the module opens.
std::future<Module> OpenModuleAsync() {
    std::setlocale(LC_ALL, "");
    return std::async(std::launch::async, OpenModule, ModulePath());
}

// GTK and WebKit cannot be unloaded safely, so the module is never closed.
void Adopt(Module module) {
    State().module = std::move(module);
    if (State().module.create) GtkPump::Engage();
}

// Takes in the load that ended (or waits for it): the start comes next, or,
// without a module, nothing.
Stage AdoptLoaded(ModuleState& state) {
    Adopt(state.loading.get());
    return state.module.create ? Stage::Starting : Stage::Idle;
}

// A load under way is waited for; a failed one is tried again.
const Module& LoadModule() {
    ModuleState& state = State();
    if (!state.module.create && !state.loading.valid()) state.loading = OpenModuleAsync();
    if (state.loading.valid()) Adopt(state.loading.get());
    return state.module;
}

std::unique_ptr<WebViewBackend> MakeNative(WebViewEvents& events, std::string& error) {
    const Module& module = LoadModule();
    if (!module.create) {
        error = module.error;
        return nullptr;
    }
    // A page laid into the game window leaves it before the window goes.
    static const bool closesWithTheWindow = [] {
        NativeWindow::WhenDetached(WebView::CloseAll);
        return true;
    }();
    static_cast<void>(closesWithTheWindow);
    const WebViewHost host{NativeWindow::x11Window()};
    return std::unique_ptr<WebViewBackend>(module.create(&events, &host, &error));
}

WebView::BackendMaker Maker() {
    const WebView::BackendMaker& maker = State().maker;
    return maker ? maker : WebView::BackendMaker(MakeNative);
}

bool Loaded(const std::future<Module>& loading) {
    return loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// One piece of the preparation: what is left undone waits for the next frame.
Stage Advance(ModuleState& state) {
    std::string error;
    switch (state.stage) {
        case Stage::Loading:
            if (!Loaded(state.loading)) return Stage::Loading;
            return AdoptLoaded(state);
        case Stage::Starting:
            switch (state.module.start(&error)) {
                case WebViewStart::More: return Stage::Starting;
                case WebViewStart::Ready: return Stage::Making;
                case WebViewStart::Failed: return Stage::Idle;
            }
            return Stage::Idle;
        case Stage::Making:
            state.prepared = WebView::Make(Maker(), error);
            return state.prepared ? Stage::Ready : Stage::Idle;
        case Stage::Idle:
            // A load that a release left behind is taken in when it ends.
            if (state.loading.valid() && Loaded(state.loading)) Adopt(state.loading.get());
            return Stage::Idle;
        case Stage::Ready: return Stage::Ready;
    }
    return state.stage;
}

}  // namespace

WebViewFactory::Result WebViewFactory::Create() {
    Result result;
    ModuleState& state = State();
    if (state.stage == Stage::Ready && !state.prepared->closed()) {
        result.view = std::move(state.prepared);
        state.stage = Stage::Idle;
        return result;
    }
    ReleasePrepared();
    result.view = WebView::Make(Maker(), result.error);
    return result;
}

void WebViewFactory::Prepare() {
    ModuleState& state = State();
    if (state.stage != Stage::Idle) return;
    WebViewSystem::EnsureRegistered();
    if (state.maker) {
        state.stage = Stage::Making;
    } else if (state.module.create) {
        state.stage = Stage::Starting;
    } else {
        if (!state.loading.valid()) state.loading = OpenModuleAsync();
        state.stage = Stage::Loading;
    }
}

void WebViewFactory::AdvancePreparation() {
    ModuleState& state = State();
    state.stage = Advance(state);
}

bool WebViewFactory::Prepared() { return State().stage == Stage::Ready; }

void WebViewFactory::ReleasePrepared() {
    ModuleState& state = State();
    state.prepared.reset();
    state.stage = Stage::Idle;
}

void WebViewFactory::FinishLoading() {
    ModuleState& state = State();
    if (!state.loading.valid()) return;
    const Stage next = AdoptLoaded(state);
    if (state.stage == Stage::Loading) state.stage = next;
}

void WebViewFactory::SetBackendMaker(WebView::BackendMaker maker) {
    ReleasePrepared();
    State().maker = std::move(maker);
}

void WebViewFactory::SetModulePath(std::string path) { State().pathOverride = std::move(path); }

bool WebViewFactory::NativeLoaded() { return State().module.create != nullptr; }

}  // namespace engine
