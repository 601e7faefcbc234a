/*
 * Registers both scene builders by index; the menu's builder keeps its own copy of the settings.
 */
#include "scenes/SceneRegistry.hpp"

#include "engine/core/SceneManager.hpp"
#include "scenes/GameScene.hpp"

void SceneRegistry::RegisterAll(const MenuSceneSettings& menu) {
    engine::SceneManager::Register(kMenuIndex, kMenuName, [menu] { MenuScene::Build(menu); });
    engine::SceneManager::Register(kGameIndex, kGameName, BuildGameScene);
}
