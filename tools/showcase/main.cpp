// nightkeep-showcase: the diagnostic views of a game in progress, written as
// a screenshot of the game scene. Not part of the game program: it builds
// the scene as the game does and adds the showcase that arranges the view.
//
//   nightkeep-showcase day|night|hero|attack FILE [FRAMES]
//
// It needs a display (Xvfb in checks) and keeps its preferences in memory.
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/PngWriter.hpp"
#include "framework/PaymentSettings.hpp"
#include "scenes/FrameworkObjects.hpp"
#include "scenes/SceneRegistry.hpp"
#include "showcase/GameShowcase.hpp"

namespace {

constexpr int kDefaultFrames = 120;
constexpr float kFrameTime = 1.0f / 60;

bool Arrange(std::string_view view) {
    engine::GameObject* managers = engine::GameObject::Find("GameManagers");
    if (!managers || (view != "day" && view != "night" && view != "hero" && view != "attack")) return false;
    auto& showcase = managers->AddComponent<GameShowcase>();
    showcase.night = view != "day";
    showcase.hero = view == "hero";
    showcase.attack = view == "attack";
    return true;
}

int Run(std::string_view view, const std::string& file, int frames) {
    engine::Prefs::OpenInMemory();
    engine::Application app;
    SceneRegistry::RegisterAll(MenuSceneSettings{});
    engine::SdlBackend backend(app, engine::BackendOptions{});
    FrameworkObjects::Create(PaymentSettings{}, std::nullopt);
    engine::SceneManager::LoadScene(SceneRegistry::kGameIndex);
    if (!Arrange(view)) {
        std::cerr << "nightkeep-showcase: no view \"" << view << "\" (day, night, hero or attack)\n";
        return 2;
    }
    engine::RgbaImage image = backend.RunFrames(frames, kFrameTime);
    if (image.empty() || !engine::PngWriter::Write(file, image)) {
        std::cerr << "nightkeep-showcase: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: nightkeep-showcase day|night|hero|attack FILE [FRAMES]\n";
        return 2;
    }
    int frames = argc > 3 ? std::stoi(argv[3]) : kDefaultFrames;
    return Run(argv[1], argv[2], frames);
}
