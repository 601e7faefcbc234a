#pragma once
// The player character of the game scene's template on a small test map,
// with a camera over it (the screen is 1280 x 720, 64 pixels per unit) and
// frames of 1/64 s, so that timers add up exactly.
#include <vector>

#include "combat/Bullet.hpp"
#include "combat/PlayerHp.hpp"
#include "combat/PlayerMovement.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "scenes/PlayerTemplates.hpp"
#include "world/TestGame.hpp"

namespace test_game {

class PlayerFixture : public TestGame {
protected:
    static constexpr engine::Vec2 kStart{3, 2};

    PlayerFixture() {
        engine::Screen::SetSize(1280, 720);
        auto& view = engine::GameObject::Create("camera", kStart);
        view.tag = "MainCamera";
        view.AddComponent<engine::Camera>().orthographicSize = 720.0f / 2 / 64;
        upgrades = engine::GameObject::Create("upgrades").AddComponent<Upgrades>();
        PlayerTemplates::RegisterAll();
        auto& character = engine::Prefab::Instantiate(PlayerTemplates::kPlayer, kStart);
        player = character;
        movement = character.GetComponent<PlayerMovement>();
        gun = character.GetComponent<PlayerShooter>();
        hp = character.GetComponent<PlayerHp>();
        body = character.GetComponent<engine::Rigidbody2D>();
        Begin();
    }

    // The player's bolts in flight.
    static std::vector<Bullet*> Bolts() {
        std::vector<Bullet*> bolts;
        for (Bullet* b : engine::FindObjectsOfType<Bullet>())
            if (b->playerBullet && !b->gameObject().destroyPending()) bolts.push_back(b);
        return bolts;
    }
    static int BoltCount() { return static_cast<int>(Bolts().size()); }

    static engine::Vec2 ScreenOf(engine::Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

    void Frames(int n) { app.RunFrames(n, kFrame); }

    engine::Ref<engine::GameObject> player;
    engine::Ref<PlayerMovement> movement;
    engine::Ref<PlayerShooter> gun;
    engine::Ref<PlayerHp> hp;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<Upgrades> upgrades;
};

}  // namespace test_game
