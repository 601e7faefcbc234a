// nightkeep: opens the window on the main menu and runs the game, or, with
// --screenshot, runs a fixed number of frames and writes the last one to a PNG,
// or, with --headless --autoplay, lets a bot play without a window.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.hpp"
#include "app/CommandLine.hpp"
#include "app/DataFolder.hpp"
#include "engine/audio/SoundDevice.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "ads/AdSettingsLoader.hpp"
#include "scenes/FrameworkObjects.hpp"
#include "scenes/SceneRegistry.hpp"
#include "framework/PaymentSettingsLoader.hpp"

namespace {

constexpr float kScreenshotFrameTime = 1.0f / 60;

void OpenDataFolder(const CommandLine& options) {
    std::filesystem::path folder = DataFolder::Resolve(options.dataDir);
    if (!DataFolder::Ensure(folder)) {
        engine::Log::Warning("Preferences are kept in memory for this run only");
        engine::Prefs::OpenInMemory();
        return;
    }
    engine::Log::OpenFile(folder / "nightkeep.log");
    engine::Prefs::Open(folder / "prefs.db");
}

int StartScene(engine::Application& app, const CommandLine& options) {
    if (!options.scene) return SceneRegistry::kMenuIndex;
    int index = app.SceneIndexOf(*options.scene);
    if (index < 0) {
        std::cerr << "nightkeep: there is no scene named '" << *options.scene << "' (scenes: "
                  << SceneRegistry::kMenuName << ", " << SceneRegistry::kGameName << ")\n";
    }
    return index;
}

// Pointer input of the --mouse and --click checks, fed ahead of each frame.
void FeedPointer(const CommandLine& options, int frame) {
    if (options.mouse && frame == 1) engine::Input::MoveMouse(*options.mouse);
    if (!options.click) return;
    if (frame == options.clickFrame) {
        engine::Input::MoveMouse(*options.click);
        engine::Input::PressMouse(0);
    } else if (frame == options.clickFrame + 1) {
        engine::Input::ReleaseMouse(0);
    }
}

int Screenshot(engine::SdlBackend& backend, const CommandLine& options) {
    engine::RgbaImage image =
        backend.RunFrames(options.frames, kScreenshotFrameTime, [&](int frame) { FeedPointer(options, frame); });
    if (image.empty()) {
        std::cerr << "nightkeep: the frame could not be read back from the renderer\n";
        return 1;
    }
    if (!engine::PngWriter::Write(*options.screenshot, image)) {
        std::cerr << "nightkeep: cannot write " << options.screenshot->string() << "\n";
        return 1;
    }
    return 0;
}

int Run(const CommandLine& options) {
    OpenDataFolder(options);
    if (options.autoplay) return Autoplay::Run({options.days, options.seed, options.dawnGift});
    std::filesystem::path folder = DataFolder::Resolve(options.dataDir);

    engine::Application app;
    SceneRegistry::RegisterAll(MenuSceneSettings::Load(folder, options.settings));
    int scene = StartScene(app, options);
    if (scene < 0) return 2;

    engine::BackendOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullScreen = options.fullScreen;
    window.software = options.software;
    std::unique_ptr<engine::SdlBackend> backend;
    try {
        backend = std::make_unique<engine::SdlBackend>(app, window);
    } catch (const std::exception& e) {
        std::cerr << "nightkeep: " << e.what() << "\n";
        return 1;
    }
    // A screenshot run stays silent; the device must close before the window's SDL does.
    std::optional<engine::SoundDevice> sound;
    if (!options.screenshot) sound.emplace(app);
    FrameworkObjects::Create(PaymentSettingsLoader::Load(folder, options.settings),
                             AdSettingsLoader::Load(folder, options.settings));
    engine::SceneManager::LoadScene(scene);
    if (options.screenshot) return Screenshot(*backend, options);
    backend->Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    try {
        options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CommandLineError& e) {
        std::cerr << "nightkeep: " << e.what() << "\n\n" << CommandLine::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    int code = Run(options);
    engine::Prefs::Close();
    engine::Log::CloseFile();
    return code;
}
