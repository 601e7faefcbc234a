#pragma once
// The game scene as a player meets it once the first-run panels are done,
// stepped frame by frame and driven through the pointer.
#include <gtest/gtest.h>

#include <string>

#include "buildings/Building.hpp"
#include "buildings/BuildingButton.hpp"
#include "economy/CurrencyManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/MapLayout.hpp"
#include "world/GameManager.hpp"
#include "world/Tutorial.hpp"

namespace scene_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameSceneFixture : public ::testing::Test {
protected:
    using Kind = GameManager::BuildingType;

    GameSceneFixture() {
        engine::Prefs::OpenInMemory();
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        engine::SceneManager::Register(0, "Menu", [] {});
        engine::SceneManager::Register(1, "Game", BuildGameScene);
    }

    // Tests that change the store before the scene starts call this themselves.
    void Load() {
        engine::SceneManager::LoadScene("Game");
        app.Step(kFrame);
        app.Step(kFrame);
        game = GameManager::instance;
        money = CurrencyManager::instance;
    }

    // The window point over a world point, through the scene's camera.
    static engine::Vec2 ScreenOf(engine::Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
    static engine::Vec2 ScreenOf(const engine::GameObject& uiObject) {
        return uiObject.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    }

    void ClickAt(engine::Vec2 screen) {
        engine::Input::MoveMouse(screen);
        app.Step(kFrame);
        engine::Input::PressMouse(0);
        app.Step(kFrame);
        engine::Input::ReleaseMouse(0);
        app.Step(kFrame);
    }

    // Runs `check` (which loads the scene itself) at each window and
    // interface size a layout must hold at: the reference, a small 4:3
    // window, the largest interface on both, the smallest on a large window.
    template <class Check>
    void AtEveryWindowSize(Check&& check) {
        struct Size {
            int width, height;
            float scale;
        };
        for (const Size size : {Size{1280, 720, 1}, Size{800, 600, 1}, Size{1280, 720, 2}, Size{800, 600, 2},
                                Size{1920, 1080, 0.75f}}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                         std::to_string(size.scale));
            engine::Screen::SetSize(size.width, size.height);
            engine::ui::Canvas::SetInterfaceScale(size.scale);
            check();
        }
        engine::Screen::SetSize(1280, 720);
        engine::ui::Canvas::SetInterfaceScale(1);
    }

    // A key pressed in one frame and let go in the next.
    void Press(engine::Key key) {
        engine::Input::PressKey(key);
        app.Step(kFrame);
        engine::Input::ReleaseKey(key);
        app.Step(kFrame);
    }

    // Through the interface, as a player does: the build button, then the tile.
    Building* BuildWithThePointer(Kind kind, int column, int row) {
        ClickAt(ScreenOf(game->GetBuildingButton(kind)->gameObject()));
        ClickAt(ScreenOf(MapLayout::Island().WorldPosition(column, row)));
        for (auto it = game->allPlacedBuildings.rbegin(); it != game->allPlacedBuildings.rend(); ++it)
            if (*it && (*it)->type == kind) return it->get();
        return nullptr;
    }

    engine::Application app;
    engine::Ref<GameManager> game;
    engine::Ref<CurrencyManager> money;
};

}  // namespace scene_test
