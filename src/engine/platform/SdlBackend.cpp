#include "engine/platform/SdlBackend.hpp"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/os/OS.hpp"
#include "engine/platform/GtkPump.hpp"
#include "engine/platform/NativeWindow.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// SDL hands out a clipboard string that must be released with SDL_free, so the text is copied into
// out first; a null result becomes an empty string.
void UseSdlClipboard() {
    OS::SetClipboardBackend({
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
        [] {
            char* text = SDL_GetClipboardText();
            std::string out = text ? text : "";
            SDL_free(text);
            return out;
        },
    });
}

// The class the desktop's entry names (StartupWMClass), so that the window
// is matched to its launcher; a class set in the environment still wins.
void NameWindowClass(const std::string& className) {
    if (className.empty()) return;
    for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
        setenv(variable, className.c_str(), 0);
    }
}

void SetIcon(SDL_Window* window, const RgbaImage& icon) {
    if (icon.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

}  // namespace

SdlBackend::SdlBackend(Application& app, const BackendOptions& options) : app_(app) {
    NameWindowClass(options.className);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // Each atlas sets its own scaling. This default is for the texture SDL
    // makes for the window's pixels under the software renderer: shown at its
    // own size, filtering it changes no pixel but makes the GPU that presents
    // it read four texels for each.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // see SdlInput: each pointer reaches the engine once
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window: " + reason);
    }
    SetIcon(window_, options.icon);
    CreateRenderer(options.software);
    if (!renderer_) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("cannot create a renderer: " + reason);
    }
    Screen::SetFullScreen(options.fullScreen);
    Screen::SetWindowHandler([this](int width, int height, bool fullScreen) { ChangeWindow(width, height, fullScreen); });
    SyncScreenSize();
    SDL_StartTextInput();
    UseSdlClipboard();
    NativeWindow::Attach(window_);
    app_.GetSystem<Renderer>().Attach(renderer_);
    Log::Info("Window " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + ", renderer " +
              rendererName_);
}

SdlBackend::~SdlBackend() {
    Screen::SetWindowHandler({});
    app_.GetSystem<Renderer>().Attach(nullptr);
    OS::SetClipboardBackend({});
    NativeWindow::Attach(nullptr);
    SDL_StopTextInput();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

// A windowed size is kept for when full screen is left again.
void SdlBackend::ChangeWindow(int width, int height, bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowSize(window_, width, height);
    if (!fullScreen) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    Screen::SetFullScreen(fullScreen);
    SyncScreenSize();
}

void SdlBackend::CreateRenderer(bool software) {
    if (!software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    // Reached when software was asked for and when the accelerated attempt failed; if this fails
    // too, renderer_ stays null and the constructor throws.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "unknown";
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

void SdlBackend::SyncScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
}

void SdlBackend::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: SyncScreenSize(); break;
        // Touches are cancelled before the pause is announced, since a finger lifted while the
        // window is out of focus may not be reported here.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.CancelTouches();
            app_.NotifyPause(true);
            OS::NotifyPause(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            app_.NotifyPause(false);
            OS::NotifyPause(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        default: break;
    }
}

void SdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closed_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            OnWindowEvent(event.window);
        } else {
            // A page laid into the window holds the keyboard while it shows; a
            // click on the game's own part of the window takes it back.
            if (event.type == SDL_MOUSEBUTTONDOWN) NativeWindow::TakeKeyboard();
            input_.Feed(event, Screen::width(), Screen::height());
        }
    }
}

bool SdlBackend::closed() const { return closed_ || OS::QuitRequested(); }

void SdlBackend::Run() {
    Clock::time_point previous = Clock::now();
    while (!closed()) {
        Clock::time_point start = Clock::now();
        PumpEvents();
        if (closed()) break;
        app_.Step(std::chrono::duration<float>(start - previous).count());
        previous = start;
        SDL_RenderPresent(renderer_);
        // The wait for the next frame answers the web view's page processes meanwhile.
        if (int fps = Time::targetFrameRate(); fps > 0)
            GtkPump::WaitUntil(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    }
}

void SdlBackend::Frame(float deltaTime) {
    PumpEvents();
    app_.Step(deltaTime);
    SDL_RenderPresent(renderer_);
}

// When the loop ends before the last frame, or frames is zero or less, the returned image is still
// the default one.
RgbaImage SdlBackend::RunFrames(int frames, float deltaTime, const std::function<void(int)>& beforeFrame) {
    RgbaImage last;
    for (int i = 1; i <= frames && !closed(); ++i) {
        PumpEvents();
        if (beforeFrame) beforeFrame(i);
        app_.Step(deltaTime);
        // The pixels are read before presenting: afterwards the back buffer is undefined.
        if (i == frames) last = app_.GetSystem<Renderer>().ReadPixels();
        SDL_RenderPresent(renderer_);
    }
    return last;
}

}  // namespace engine

