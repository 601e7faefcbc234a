/*
 * Checks how the camera zooms, follows the player, is dragged and is held inside a box, first on a
 * bare manager and then in the real game scene. The bare tests choose one of two setups, the
 * manager on the camera itself or on a parent node, then feed input and step single frames, since
 * input takes effect only when a frame runs. The scene tests load the game in several window sizes
 * and move the player to the corners of the map. Screen size and input are global state shared by
 * all of them.
 */
#include "world/CameraManager.hpp"

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

namespace {
using engine::Input;
using engine::Vec2;

// A power of two, so the step is exact in binary: a zoom speed of 64 times 1/64 s is exactly 1,
// and sizes can be compared with `EXPECT_EQ`.
constexpr float kFrame = 1.0f / 64;

// A 1280 x 720 screen; the camera starts at size 5 (72 pixels per unit).
class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() { engine::Screen::SetSize(1280, 720); }

    // The manager on the main camera itself, following the player.
    void OnTheCamera() {
        auto& object = engine::GameObject::Create("camera");
        object.tag = "MainCamera";
        camera = object.AddComponent<engine::Camera>();
        manager = object.AddComponent<CameraManager>();
        Configure();
        // With the offset of (0, -1) set in `Configure`, a player at (10, 4) puts the camera at
        // (10, 3).
        manager->player = engine::GameObject::Create("player", Vec2{10, 4}).transform();
    }

    // The manager on a node that carries the camera, without a player.
    void OnARig() {
        auto& rig = engine::GameObject::Create("rig", Vec2{2, 2});
        manager = rig.AddComponent<CameraManager>();
        Configure();
        // The camera has no position of its own, so it sits on the rig at (2, 2) and moves with
        // it.
        auto& object = engine::GameObject::Create("camera", &rig.transform());
        object.tag = "MainCamera";
        camera = object.AddComponent<engine::Camera>();
    }

    void Configure() {
        manager->zoomLimit = {3, 8};
        manager->zoomSpeed = 64;  // one unit of size per wheel notch
        manager->offset = {0, -1};
    }

    void Frame() { app.Step(kFrame); }

    engine::Application app;
    engine::Ref<engine::Camera> camera;
    engine::Ref<CameraManager> manager;
};

TEST_F(CameraManagerTest, TheSizeStaysWithinItsLimitsWithAndWithoutTheWheel) {
    OnTheCamera();
    camera->orthographicSize = 20;
    Frame();
    EXPECT_EQ(camera->orthographicSize, 8) << "held to the maximum without any input";
    // The size was just held to 8, so two notches up give 6. The larger turns below run past the
    // limits and stop at 3 and at 8.
    Input::Scroll(2);
    Frame();
    EXPECT_EQ(camera->orthographicSize, 6) << "turning the wheel up zooms in";
    Input::Scroll(50);
    Frame();
    EXPECT_EQ(camera->orthographicSize, 3);
    Input::Scroll(-50);
    Frame();
    EXPECT_EQ(camera->orthographicSize, 8);
    EXPECT_EQ(CameraManager::Clamp(5, {7, 4}), 7) << "the minimum wins when the limits cross";
}

TEST_F(CameraManagerTest, SpreadingTwoFingersBy100PixelsLowersTheSizeByOne) {
    OnTheCamera();
    camera->orthographicSize = 6;
    Input::TouchDown(0, {500, 360});
    Input::TouchDown(1, {600, 360});
    // The fingers need a frame at their first positions, 100 pixels apart, before the move. They
    // end 200 apart, and the 100 gained take the size from 6 to 5.
    Frame();
    Input::TouchMove(0, {450, 360});
    Input::TouchMove(1, {650, 360});
    Frame();
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-5f);
}

// On the main camera the follow undoes the drag in the same frame.
TEST_F(CameraManagerTest, OnTheCameraTheViewFollowsThePlayerAtItsOffsetThroughADrag) {
    OnTheCamera();
    Frame();
    EXPECT_EQ(camera->transform().position(), (Vec2{10, 3}));
    Input::MoveMouse({640, 360});
    Input::PressMouse(0);
    Frame();
    Input::MoveMouse({900, 100});
    Frame();
    // The player moves while the button is still held; the view lands on (12, 5) plus the offset,
    // whatever the drag did.
    manager->player->SetPosition({12, 5});
    Frame();
    EXPECT_EQ(camera->transform().position(), (Vec2{12, 4}));
    EXPECT_EQ(manager->initialPos, (Vec2{0, 0}));
}

TEST_F(CameraManagerTest, OnARigTheDragKeepsTheGrabbedPointUnderThePointer) {
    OnARig();
    Frame();
    Input::MoveMouse({640, 360});
    Frame();
    Input::PressMouse(0);
    Frame();
    EXPECT_EQ(camera->transform().position(), (Vec2{2, 2})) << "the first frame of a drag does not move";
    Vec2 grabbed = manager->touchStart;
    // At 72 pixels per unit the pointer goes 2 units right and 1 unit up, as screen y grows
    // downwards. The rig moves the opposite way, from (2, 2) to (0, 1), which leaves the grabbed
    // world point under the pointer.
    Input::MoveMouse({640 + 144, 360 - 72});
    Frame();
    EXPECT_EQ(camera->transform().position(), (Vec2{0, 1}));
    EXPECT_EQ(camera->ScreenToWorldPoint(Input::mousePosition()), grabbed);
}

TEST_F(CameraManagerTest, TheClampBoxHoldsTheNodeAndRemembersWhereItWasHeld) {
    OnARig();
    manager->enableMovementLimits = true;
    manager->widthLimit = {-1, 1};
    manager->heightLimit = {5, 6};
    Frame();
    // The node starts at (2, 2): x is above its range and drops to 1, y is below its range and
    // rises to 5.
    EXPECT_EQ(manager->transform().position(), (Vec2{1, 5}));
    EXPECT_EQ(manager->pos, (Vec2{1, 5}));
}

}  // namespace

#include "combat/PlayerShooter.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/MapLayout.hpp"
#include "world/Tutorial.hpp"

namespace {

// The edges count as inside, so a corner lying exactly on the border of the view is seen.
bool Contains(engine::Rect r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// The game scene's view in the window sizes of an old monitor and of a
// large one: zoomed out it shows the whole island at once, and at any zoom
// it follows the character to every corner of the map.
class GameView : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    GameView() {
        engine::Prefs::OpenInMemory();
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        // The size is set before the scene loads, so the scene is built and first drawn for the
        // window under test.
        engine::Screen::SetSize(GetParam().first, GetParam().second);
        engine::SceneManager::Register(0, "Menu", [] {});
        engine::SceneManager::Register(1, "Game", BuildGameScene);
        engine::SceneManager::LoadScene("Game");
        app.RunFrames(2, kFrame);
    }
    // The screen size outlives the test, so the usual one is put back for those that follow.
    ~GameView() override { engine::Screen::SetSize(1280, 720); }

    engine::Application app;
};

TEST_P(GameView, TheWholeIslandCanBeSeenAndReached) {
    const MapLayout& map = MapLayout::Island();
    engine::Camera* camera = engine::Camera::main();
    engine::Transform& player = engine::FindObjectsOfType<PlayerShooter>().front()->transform();
    // The first and last entries are opposite corners; their average is used below as the middle
    // of the map.
    const Vec2 corners[] = {map.WorldPosition(0, 0), map.WorldPosition(map.width() - 1, 0),
                            map.WorldPosition(0, map.height() - 1),
                            map.WorldPosition(map.width() - 1, map.height() - 1)};
    for (Vec2 corner : corners) {
        player.SetPosition(corner);
        // Gives the camera time to follow the player before the view is read.
        app.RunFrames(2, kFrame);
        EXPECT_TRUE(Contains(camera->VisibleWorldRect(), corner)) << corner.x << ", " << corner.y;
    }

    Input::Scroll(-100);
    app.Step(kFrame);
    player.SetPosition((corners[0] + corners[3]) / 2);
    app.RunFrames(2, kFrame);
    // All four corners must now be visible from one spot, while the loop above asks only for the
    // corner the player stands on. The 800x600 window is the narrowest in proportion, so it sees
    // the least width at a given size.
    for (Vec2 corner : corners)
        EXPECT_TRUE(Contains(camera->VisibleWorldRect(), corner)) << "zoomed out: " << corner.x << ", " << corner.y;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GameView,
                         ::testing::Values(std::pair{800, 600}, std::pair{1920, 1080}, std::pair{1280, 720}),
                         [](const auto& size) {
                             // Gives names such as 800x600; test names may hold only letters,
                             // digits and underscores.
                             return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

}  // namespace
