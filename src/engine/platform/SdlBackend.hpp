#pragma once
// The desktop front end: one SDL window with its renderer, window events fed
// into the engine (input, screen size, pause and resume, quit) and the
// real-time frame loop.
#include <functional>
#include <string>

#include <SDL.h>

#include "engine/render/PngWriter.hpp"
#include "engine/platform/SdlInput.hpp"

namespace engine {

class Application;

struct BackendOptions {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool software = false;  // skip the accelerated renderer
    std::string title = "Nightkeep";
    std::string className;  // the window system's class; empty: the program's name
    RgbaImage icon;         // the window's icon; empty: the desktop's default
};

class SdlBackend {
public:
    // Opens the window and attaches the application's renderer; throws
    // std::runtime_error with SDL's reason when no window can be made.
    SdlBackend(Application& app, const BackendOptions& options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Runs frames in real time until the window closes or the game quits,
    // sleeping between frames to honour Time::targetFrameRate().
    void Run();
    // Runs `frames` frames of fixed length as fast as they go and returns the
    // last one's pixels. beforeFrame(i) runs ahead of frame i (from 1).
    RgbaImage RunFrames(int frames, float deltaTime, const std::function<void(int)>& beforeFrame = {});

    // One frame: the window's events, a step of the given length, present.
    void Frame(float deltaTime);
    // Feeds the window's pending events to the engine.
    void PumpEvents();
    bool closed() const;
    const std::string& rendererName() const { return rendererName_; }
    bool accelerated() const { return accelerated_; }
    SDL_Window* window() const { return window_; }

private:
    void CreateRenderer(bool software);
    void ChangeWindow(int width, int height, bool fullScreen);
    void OnWindowEvent(const SDL_WindowEvent& event);
    void SyncScreenSize();

    Application& app_;
    SdlInput input_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool accelerated_ = false;
    bool closed_ = false;
};

}  // namespace engine
