// The character keeps to the island and the view looks around it, in the
// real game scene.
#include "GameSceneFixture.hpp"

#include <algorithm>
#include <functional>

#include "combat/PlayerShooter.hpp"
#include "engine/input/Gamepad.hpp"
#include "scenes/GameTuning.hpp"
#include "world/CameraManager.hpp"
#include "world/LandMap.hpp"

namespace {
using engine::Input;
using engine::Vec2;
using scene_test::kFrame;

// Loads the real scene in its constructor, so each test starts with a character, a camera and a
// land map in place. The tests feed raw input to the engine, step the app frame by frame, and read
// the outcome from the two transforms.
class MapAndCharacter : public scene_test::GameSceneFixture {
protected:
    MapAndCharacter() { Load(); }

    // Looked up anew on each call. The list must not be empty, so the scene has to be loaded
    // first.
    static engine::Transform& Character() { return engine::FindObjectsOfType<PlayerShooter>().front()->transform(); }
    static engine::Transform& View() { return engine::Camera::main()->transform(); }

    // The pointer gets a frame at the start point before the press, so the jump there is not part
    // of the drag. It then moves a tenth of the way per frame: (640, 360) to (540, 300) goes by
    // (-10, -6) each time.
    void Drag(int button, Vec2 from, Vec2 to) {
        Input::MoveMouse(from);
        app.Step(kFrame);
        Input::PressMouse(button);
        app.Step(kFrame);
        for (int i = 1; i <= 10; ++i) {
            Input::MoveMouse(from + (to - from) * (static_cast<float>(i) / 10));
            app.Step(kFrame);
        }
        Input::ReleaseMouse(button);
        app.Step(kFrame);
    }
};

// West shore: (2, 12) is dry land, (1, 12) the sea.
constexpr Vec2 kByTheWestShore{3, 11};

TEST_F(MapAndCharacter, TheCharacterStaysOnLandWhenDrivenIntoTheSea) {
    struct Drive {
        const char* by;
        std::function<void()> start;
        std::function<void()> stop;
    };
    const Drive drives[] = {
        {"the A key", [] { Input::PressKey(engine::Key::A); }, [] { Input::ReleaseKey(engine::Key::A); }},
        {"the arrow keys, up and left",
         [] {
             Input::PressKey(engine::Key::Left);
             Input::PressKey(engine::Key::Up);
         },
         [] {
             Input::ReleaseKey(engine::Key::Left);
             Input::ReleaseKey(engine::Key::Up);
         }},
        {"a pad's left stick",
         [] {
             engine::Gamepad::Connect(2);
             engine::Gamepad::SetAxis(2, engine::PadAxis::LeftX, -1);
             // A slight lean on the second axis makes the push slanted rather than straight west.
             engine::Gamepad::SetAxis(2, engine::PadAxis::LeftY, 0.3f);
         },
         [] {
             engine::Gamepad::SetAxis(2, engine::PadAxis::LeftX, 0);
             engine::Gamepad::SetAxis(2, engine::PadAxis::LeftY, 0);
             engine::Gamepad::Disconnect(2);
         }},
    };
    const LandMap& land = *LandMap::instance;
    for (const Drive& drive : drives) {
        Character().SetPosition(kByTheWestShore);
        app.Step(kFrame);
        drive.start();
        float furthestWest = kByTheWestShore.x;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            app.Step(kFrame);
            furthestWest = std::min(furthestWest, Character().position().x);
            // Checked on each of the 240 frames, so a brief step into the sea fails even if the
            // character comes back.
            ASSERT_TRUE(land.IsLand(Character().position())) << drive.by << " at " << Character().position().x
                                                              << "," << Character().position().y;
        }
        drive.stop();
        app.Step(kFrame);
        // Guards against an empty pass: a character that never moved would stay at x = 3, which is
        // land too.
        EXPECT_LT(furthestWest, 2.2f) << drive.by << ": it walked up to the shore";
    }
}

TEST_F(MapAndCharacter, ARightOrMiddleDragLooksAroundALeftDragDoesNot) {
    app.Step(kFrame);
    const Vec2 start = View().position();
    // Turns pixels of pointer travel into world units.
    const float unitsPerPixel = 1 / engine::Camera::main()->PixelsPerUnit();

    Drag(0, {640, 360}, {540, 300});
    EXPECT_EQ(View().position(), start) << "the left button aims";

    for (int button : {1, 2}) {
        Drag(button, {640, 360}, {540, 360});
        // The view moves against the pointer: 100 pixels to the left shift it 100 pixels' worth of
        // units to the right.
        EXPECT_NEAR(View().position().x, start.x + 100 * unitsPerPixel, 0.01f) << "button " << button;
        EXPECT_NEAR(View().position().y, start.y, 0.01f);
        app.RunFrames(10, kFrame);
        EXPECT_NEAR(View().position().x, start.x + 100 * unitsPerPixel, 0.01f) << "it stays where it was dragged";
        Input::PressKey(engine::Key::D);
        app.Step(kFrame);
        Input::ReleaseKey(engine::Key::D);
        app.RunFrames(2, kFrame);
        EXPECT_NEAR(View().position().x, Character().position().x + GameTuning::kCameraOffset.x, 0.01f)
            << "walking brings the view back";
        // Puts the character where the following view lands on `start` again, so the second button
        // is measured from the same place.
        Character().SetPosition(start - GameTuning::kCameraOffset);
        app.RunFrames(2, kFrame);
    }
}

TEST_F(MapAndCharacter, NoDragTakesTheViewOffTheIsland) {
    const engine::Rect island = LandMap::instance->LandBounds();
    // Each drag moves the pointer by (-1120, -520), pushing towards the largest x and the smallest
    // y.
    for (int i = 0; i < 8; ++i) Drag(1, {1200, 600}, {80, 80});
    const Vec2 centre = View().position();
    EXPECT_TRUE(island.Contains(centre)) << centre.x << "," << centre.y;
    // Being inside is not enough: the view must have been stopped exactly at that corner, which
    // shows the drags did reach the limit.
    EXPECT_NEAR(centre.x, island.x + island.w, 0.01f);
    EXPECT_NEAR(centre.y, island.y, 0.01f);
}

}  // namespace
