// nightkeep: opens the window on the main menu and runs the game, or, with
// --screenshot, runs a fixed number of frames and writes the last one to a PNG,
// or, with --headless --autoplay, lets a bot play without a window.
#include <algorithm>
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
#include "engine/os/OS.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "ads/AdSettingsLoader.hpp"
#include "scenes/AppIcon.hpp"
#include "scenes/FrameworkObjects.hpp"
#include "scenes/SceneRegistry.hpp"
#include "world/GameOptions.hpp"
#include "world/KeyBindings.hpp"
#include "framework/PaymentSettingsLoader.hpp"
#include "framework/SettingsFile.hpp"

namespace {

constexpr float kScreenshotFrameTime = 1.0f / 60;

// A folder that cannot be used still gets Prefs::Open, whose store then
// says that saving is off.
void OpenDataFolder(const std::filesystem::path& folder, bool given) {
    if (DataFolder::Ensure(folder, given)) {
        for (const char* file : {"nightkeep.log", "prefs.db"}) DataFolder::MakePrivateFile(folder / file);
        engine::Log::OpenFile(folder / "nightkeep.log");
    }
    engine::Prefs::Open(folder / "prefs.db");
}

void ApplyStoredOptions() {
    KeyBindings::Load();
    GameOptions::ApplyStored();
}

// Connecting to the sound server and making the clips wait until the first
// frame is on screen: posted from the first frame's own tasks, the device
// opens at the start of the second.
void OpenSoundAfterFirstFrame(engine::Application& app, std::optional<engine::SoundDevice>& sound) {
    app.Post([&app, &sound] { app.Post([&app, &sound] { sound.emplace(app); }); });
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

// Pointer and keyboard input of the --mouse, --click and --type checks, fed
// ahead of each frame: a click's point while it is pressed and released,
// else the resting point. Set again every frame, because the window system
// reports its own pointer when windows come and go, which would undo a
// single move.
void FeedPointer(const CommandLine& options, int frame) {
    std::vector<std::pair<engine::Vec2, int>> clicks = options.laterClicks;
    if (options.click) clicks.insert(clicks.begin(), {*options.click, options.clickFrame});
    const auto clicking = std::find_if(clicks.begin(), clicks.end(), [frame](const auto& c) {
        return frame == c.second || frame == c.second + 1;
    });
    if (clicking != clicks.end()) {
        engine::Input::MoveMouse(clicking->first);
        if (frame == clicking->second) {
            engine::Input::PressMouse(0);
        } else {
            engine::Input::ReleaseMouse(0);
        }
    } else if (options.mouse) {
        engine::Input::MoveMouse(*options.mouse);
    }
    for (const auto& [text, typeFrame] : options.typed) {
        if (frame == typeFrame) engine::Input::TypeText(text);
    }
    for (const auto& [key, pressFrame] : options.pressed) {
        if (frame == pressFrame) engine::Input::PressKey(key);
        if (frame == pressFrame + 1) engine::Input::ReleaseKey(key);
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

// A settings file given by mistake (missing, a device, a FIFO, far too large)
// stops the start with one line, before the data folder is touched.
std::optional<SettingsFile::FileRead> UsableSettingsFile(const std::filesystem::path& folder, const CommandLine& options) {
    std::filesystem::path path = SettingsFile::PathOf(folder, options.settings);
    SettingsFile::FileRead read = SettingsFile::Read(path);
    if (!read.refusal.empty()) {
        std::cerr << "nightkeep: " << read.refusal << "\n";
        return std::nullopt;
    }
    if (!read.text && options.settings) {
        std::cerr << "nightkeep: there is no settings file at " << path.string() << " (--settings)\n";
        return std::nullopt;
    }
    return read;
}

// A desktop player does not want the test SDK's interstitial before every
// game: advertisements run only when asked for or when the deployment names
// its ad units.
std::optional<AdSettings> AdSettingsOf(const SettingsFile& settings, const CommandLine& options) {
    if (options.ads || AdSettingsLoader::NamesAdUnits(settings)) return AdSettingsLoader::Load(settings);
    return std::nullopt;
}

// The options screen's window, where the command line does not choose for this run.
engine::BackendOptions WindowOf(const CommandLine& options) {
    const WindowChoice stored = GameOptions::StoredWindow();
    engine::BackendOptions window;
    window.width = options.width.value_or(stored.width);
    window.height = options.height.value_or(stored.height);
    window.fullScreen = options.fullScreen || stored.fullScreen;
    return window;
}

int Run(const CommandLine& options) {
    std::filesystem::path folder = DataFolder::Resolve(options.dataDir);
    std::optional<SettingsFile::FileRead> read = UsableSettingsFile(folder, options);
    if (!read) return 2;
    OpenDataFolder(folder, options.dataDir.has_value());
    const SettingsFile settings(*read, SettingsFile::ProcessEnvironment);
    ApplyStoredOptions();
    if (options.autoplay) {
        AutoplayOptions play{options.days, options.seed, options.dawnGift};
        if (options.strategy) play.strategy = *AutoplayStrategy::Named(*options.strategy);
        return Autoplay::Run(play);
    }

    engine::Application app;
    SceneRegistry::RegisterAll(MenuSceneSettings::Load(settings));
    int scene = StartScene(app, options);
    if (scene < 0) return 2;

    engine::BackendOptions window = WindowOf(options);
    window.software = options.software;
    window.className = "nightkeep";
    window.icon = AppIcon::Draw(64);
    std::unique_ptr<engine::SdlBackend> backend;
    try {
        backend = std::make_unique<engine::SdlBackend>(app, window);
    } catch (const std::exception& e) {
        std::cerr << "nightkeep: " << e.what() << "\n";
        return 1;
    }
    // A screenshot run stays silent; the device must close before the window's SDL does.
    std::optional<engine::SoundDevice> sound;
    if (!options.screenshot) OpenSoundAfterFirstFrame(app, sound);
    FrameworkObjects::Create(PaymentSettingsLoader::Load(settings), AdSettingsOf(settings, options), options.developer);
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
    if (options.version) {
        std::cout << "nightkeep " << engine::OS::AppVersion() << "\n";
        return 0;
    }
    int code = 1;
    // Hooks and routines catch their own faults; this is for what the start-up
    // or the loop itself throws (out of memory included), which would
    // otherwise end the program in an abort without a word.
    try {
        code = Run(options);
    } catch (const std::exception& e) {
        std::cerr << "nightkeep: stopped by an unexpected error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "nightkeep: stopped by an unexpected error\n";
    }
    engine::Prefs::Close();
    engine::Log::CloseFile();
    return code;
}
