#include "scenes/SceneRegistry.hpp"

#include "engine/core/SceneManager.hpp"

#if __has_include("scenes/GameScene.hpp")
#include "scenes/GameScene.hpp"
#define NK_HAS_GAME_SCENE 1
#else
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#endif

namespace {

#ifndef NK_HAS_GAME_SCENE
// Until the game scene is part of the build, "Game" says so on screen and
// leads back to the menu, so that the menu's flow can still be played.
void BuildMissingGameScene() {
    namespace ui = engine::ui;
    engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();

    auto& message = engine::GameObject::Create("Message", &canvas.transform());
    auto& rect = message.AddComponent<ui::RectTransform>();
    rect.sizeDelta = {1000, 80};
    rect.anchoredPosition = {0, 60};
    auto& text = message.AddComponent<ui::Text>();
    text.text = "The game scene is not built yet.";
    text.fontSize = 40;
    text.alignment = ui::TextAnchor::MiddleCenter;

    auto& back = engine::GameObject::Create("BackToMenu", &canvas.transform());
    auto& backRect = back.AddComponent<ui::RectTransform>();
    backRect.sizeDelta = {280, 56};
    backRect.anchoredPosition = {0, -40};
    auto& image = back.AddComponent<ui::Image>();
    image.color = engine::Color::Hex(0x4b55b8);
    back.AddComponent<ui::Button>().onClick.AddListener([] { engine::SceneManager::LoadScene(SceneRegistry::kMenuIndex); });
    auto& label = engine::GameObject::Create("Label", &back.transform());
    label.AddComponent<ui::RectTransform>().Stretch();
    auto& labelText = label.AddComponent<ui::Text>();
    labelText.text = "Back to menu";
    labelText.alignment = ui::TextAnchor::MiddleCenter;
    labelText.raycastTarget = false;
}
#endif

}  // namespace

void SceneRegistry::RegisterAll(const MenuSceneSettings& menu) {
    engine::SceneManager::Register(kMenuIndex, kMenuName, [menu] { MenuScene::Build(menu); });
#ifdef NK_HAS_GAME_SCENE
    engine::SceneManager::Register(kGameIndex, kGameName, [] { BuildGameScene(); });
#else
    engine::SceneManager::Register(kGameIndex, kGameName, BuildMissingGameScene);
#endif
}
