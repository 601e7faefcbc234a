// The player character in the game scene in a real window (ctest runs under
// Xvfb; without any display the test skips): walking, aiming and firing with
// synthetic keyboard and mouse events, then with a virtual game controller.
// With NK_SCREENSHOT_DIR set, each phase leaves a PNG there to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "buildings/Building.hpp"
#include "combat/Bullet.hpp"
#include "combat/PlayerMovement.hpp"
#include "combat/PlayerShooter.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "scenes/GameScene.hpp"
#include "world/GameManager.hpp"
#include "world/Tutorial.hpp"

namespace {
using engine::Vec2;

constexpr float kFrame = 1.0f / 60;

class PlayerInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt(Tutorial::kTutorialKey, 1);
        engine::SceneManager::Register(0, "Menu", [] {});
        engine::SceneManager::Register(1, "Game", BuildGameScene);
        // The display is shared with other test programs, whose windows take
        // the focus now and then; SDL drops a pad's input while no window of
        // ours has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        try {
            backend = std::make_unique<engine::SdlBackend>(app, engine::BackendOptions{});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        // Windows of other test programs on the shared display cross the
        // pointer over ours, which SDL reports as mouse movement: until the
        // end, the pointer moves only with the pushed button events.
        SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
        engine::SceneManager::LoadScene("Game");
        Frames(3);
        player = &engine::FindObjectsOfType<PlayerShooter>().front()->transform();
    }
    void TearDown() override {
        SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
        if (pad) {
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(0);
        }
        backend.reset();
        engine::Screen::SetSize(1280, 720);
    }

    void Frames(int n) { last = backend->RunFrames(n, kFrame); }
    // Frames until the game sees what the test waits for; false after a
    // limit far beyond what it takes on an idle machine.
    bool FramesUntil(const std::function<bool()>& seen) {
        for (int frame = 0; frame < 600 && !seen(); ++frame) Frames(1);
        return seen();
    }
    void Shot(const char* name) const {
        const char* folder = std::getenv("NK_SCREENSHOT_DIR");
        if (folder) engine::PngWriter::Write(std::filesystem::path(folder) / name, last);
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void Button(Vec2 at, bool down) {
        SDL_Event b{};
        b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.x = static_cast<Sint32>(at.x);
        b.button.y = static_cast<Sint32>(at.y);
        Push(b);
    }
    static int Bolts() {
        int n = 0;
        for (Bullet* b : engine::FindObjectsOfType<Bullet>()) n += b->playerBullet ? 1 : 0;
        return n;
    }
    void PlugInPad() {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        ASSERT_TRUE(FramesUntil([] { return engine::Gamepad::connectedCount() == 1; })) << "the pad's arrival";
    }
    // Holds a button until the game sees it held, then lets go until it sees it up.
    void Press(SDL_GameControllerButton button, engine::PadButton seenAs) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        ASSERT_TRUE(FramesUntil([seenAs] { return engine::Gamepad::GetButton(seenAs); })) << "the press";
        SDL_JoystickSetVirtualButton(pad, button, 0);
        ASSERT_TRUE(FramesUntil([seenAs] { return !engine::Gamepad::GetButton(seenAs); })) << "the release";
    }

    engine::Application app;
    std::unique_ptr<engine::SdlBackend> backend;
    engine::RgbaImage last;
    engine::Transform* player = nullptr;
    SDL_Joystick* pad = nullptr;
};

TEST_F(PlayerInWindow, KeyboardAndMouseThenAPadWalkAimFireAndBuild) {
    Vec2 start = player->position();
    engine::Camera* camera = engine::Camera::main();

    // Walk right for a second and a half while holding the button on a
    // point above: two shots at 1.5 a second.
    Key(SDLK_d, true);
    Button(camera->WorldToScreenPoint(start + Vec2{0, 4}), true);
    Frames(90);
    Shot("player-keyboard.png");
    Key(SDLK_d, false);
    Button(camera->WorldToScreenPoint(player->position() + Vec2{0, 4}), false);
    Frames(2);
    EXPECT_NEAR(player->position().x - start.x, 6, 0.3f);
    EXPECT_NEAR(player->position().y, start.y, 1e-3f);
    EXPECT_NEAR(player->rotation(), 90, 3);
    EXPECT_EQ(Bolts(), 2);
    EXPECT_FALSE(engine::Gamepad::inUse());

    // The pad walks up, aims left and fires with the right trigger.
    ASSERT_NO_FATAL_FAILURE(PlugInPad());
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    ASSERT_TRUE(FramesUntil([] { return engine::Gamepad::inUse(); })) << "the pad takes the turn";
    Vec2 before = player->position();
    Frames(60);
    Shot("player-pad.png");
    EXPECT_TRUE(engine::Gamepad::inUse());
    EXPECT_NEAR(player->position().y - before.y, 4, 0.3f);
    EXPECT_NEAR(player->position().x, before.x, 1e-3f);
    EXPECT_NEAR(std::abs(player->rotation()), 180, 1e-3f);
    int fired = Bolts();
    EXPECT_GE(fired, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MAX);  // down, onto open grass
    Frames(1);

    // The right shoulder picks up the menu's first kind, the castle, which
    // follows the aim; A drops it there.
    GameManager* game = GameManager::instance.get();
    ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, engine::PadButton::RightShoulder));
    EXPECT_TRUE(game->isBuildingUnderPlacement);
    Frames(3);
    Shot("player-pad-build.png");
    ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_A, engine::PadButton::A));
    ASSERT_EQ(game->allPlacedBuildings.size(), 1u);
    EXPECT_EQ(game->allPlacedBuildings.front()->type, GameManager::BuildingType::CASTLE);
    EXPECT_LT(game->allPlacedBuildings.front()->transform().position().y, player->position().y - 1)
        << "dropped in front of the character, which aims down";

    ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_START, engine::PadButton::Start));
    EXPECT_TRUE(game->isPaused);
    ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_START, engine::PadButton::Start));
    EXPECT_FALSE(game->isPaused);

    // The mouse takes the turn back by moving.
    SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 300;
    Push(motion);
    Frames(1);
    EXPECT_FALSE(engine::Gamepad::inUse());
}

}  // namespace
