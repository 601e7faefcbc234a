#pragma once
// The build's scenes: the main menu at index 0 and the game at index 1.
#include "scenes/MenuScene.hpp"

class SceneRegistry {
public:
    static constexpr int kMenuIndex = 0;
    static constexpr int kGameIndex = 1;
    static constexpr const char* kMenuName = "Menu";
    static constexpr const char* kGameName = "Game";

    static void RegisterAll(const MenuSceneSettings& menu);
};
