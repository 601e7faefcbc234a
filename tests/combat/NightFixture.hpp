/*
 * Shares one prepared night among the combat tests. The constructor registers the templates, fills
 * the spawner that TestGame supplies and leaves the windows hidden; a derived fixture calls Begin
 * itself. The Put helpers then place single objects, and Run or InFrame moves time on. Collisions
 * are sorted by category bits: buildings use 0x0004, enemies 0x0008, soldiers 0x0010 and shots
 * 0x0020, so a new kind of object needs bits that fit the masks set here.
 */
#pragma once
// The small test game with a night added: a spawner with two enemy kinds,
// spawn points, a kill label, a wave manager with its victory window, the
// night tutorial panel, and helpers that put enemies, towers and soldiers on
// the ground without going through a wave.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "buildings/SpawnBuilding.hpp"
#include "combat/Bullet.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "combat/PlayerNPC.hpp"
#include "combat/ShooterBuilding.hpp"
#include "combat/WalkAI.hpp"
#include "combat/WaveManager.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "world/TestGame.hpp"

namespace test_night {

using namespace test_game;

// These strings are the keys the templates are registered under, and PutEnemy takes one of them as
// its kind.
inline constexpr const char* kGrunt = "Test/Grunt";
inline constexpr const char* kBrute = "Test/Brute";  // three times the hit points, twice the damage
inline constexpr const char* kDeath = "Test/Death";
inline constexpr const char* kShot = "Test/Shot";
inline constexpr const char* kAreaShot = "Test/AreaShot";
inline constexpr const char* kSoldier = "Test/Soldier";
// Tests use this to put an enemy's edge at an exact distance from a target.
inline constexpr float kGruntRadius = 0.2f;

class NightGame : public TestGame {
protected:
    NightGame() {
        // Comes first, so that every key exists before anything is instantiated from it.
        RegisterNightTemplates();
        auto& managers = engine::GameObject::Create("night");
        waves = managers.AddComponent<WaveManager>();
        waves->victoryWindow = engine::GameObject::Create("victory");
        // Hidden at the start, so a test can tell when the game opens it.
        waves->victoryWindow->SetActive(false);
        auto& tutorialObject = engine::GameObject::Create("tutorial");
        tutorial = tutorialObject.AddComponent<Tutorial>();
        tutorial->nightTutorial = engine::GameObject::Create("nightPanel");
        tutorial->nightTutorial->SetActive(false);
        spawner->enemyTypes = {{kGrunt, 70, 0}, {kBrute, 30, 0}};
        // Works on the finished list, so a test that replaces enemyTypes has to call it again.
        EnemySpawner::NumberRanges(spawner->enemyTypes);
        for (engine::Vec2 at : {engine::Vec2{-5, 0}, engine::Vec2{-5, 5}})
            spawner->spawnPoints.emplace_back(engine::GameObject::Create("spawn", at).transform());
        spawner->enemyCount = engine::GameObject::Create("count").AddComponent<engine::ui::Text>();
    }

    // An enemy standing (or walking, with speed) at a world point, already
    // in the living list, with the given hit points before its start.
    Enemy& PutEnemy(engine::Vec2 at, float hp = 10, float speed = 0, const char* kind = kGrunt) {
        engine::GameObject& object = engine::Prefab::Instantiate(kind, at);
        auto& enemy = *object.GetComponent<Enemy>();
        // These are raw figures. The enemy's start multiplies the hit points by the kind's factor,
        // so a test should step a frame before reading hp or maxHp.
        enemy.hp = hp;
        enemy.speed = speed;
        // The spawner's list is filled by hand because no wave has put this enemy there.
        spawner->enemies.emplace_back(&enemy);
        return enemy;
    }

    // A placed building of kind without its fighting parts.
    Building& PutBuilding(Kind kind, int x, int y) {
        // Money is topped up so that the price cannot stop the drop. The placing rules still
        // apply: a mill, for example, needs a tree beside it.
        Rich();
        Building* b = Drop(kind, x, y);
        // An ASSERT cannot be used in a function that returns a value, and there is no building to
        // refer to, so the test is ended by an exception.
        if (!b) throw std::runtime_error("the test building could not be placed");
        b->gameObject().tag = "Building";
        b->defaultCollider->categoryBits = 0x0004;  // enemies do not touch the tiles' category
        return *b;
    }

    // Builds a tower from bare parts at any world point. It skips the placement, so it takes no
    // tile and costs nothing.
    ShooterBuilding& PutTower(engine::Vec2 at, bool wizard, float range = 3, std::int32_t damage = 3) {
        auto& root = engine::GameObject::Create("tower", at);
        auto& muzzle = engine::GameObject::Create("muzzle", &root.transform());
        auto& shooter = root.AddComponent<ShooterBuilding>();
        shooter.firePoint = muzzle;
        shooter.rangeRadius = range;
        shooter.damage = damage;
        shooter.isWizardTower = wizard;
        shooter.bulletPrefab = kShot;
        // The wizard test sits in the loop condition, so other towers get no beams. A wizard gets
        // three, each a line of two points that is switched off until the tower uses it.
        for (int i = 0; wizard && i < 3; ++i) {
            auto& line = engine::GameObject::Create("beam", &root.transform()).AddComponent<engine::LineRenderer>();
            line.SetPositionCount(2);
            line.SetEnabled(false);
            shooter.lasers.push_back({nullptr, line});
        }
        return shooter;
    }

    std::vector<Bullet*> Shots() const { return engine::FindObjectsOfType<Bullet>(); }
    std::size_t Count(const std::string& name) const {
        std::size_t n = 0;
        for (engine::GameObject* o : app.liveObjects())
            if (o->name == name && !o->destroyPending()) ++n;
        return n;
    }

    // The fixed frame length keeps timings the same from run to run.
    void Run(float seconds) { app.RunFor(seconds, kFrame); }

    // Runs fn inside the next frame, where removals wait for the frame's end
    // as they do in the game.
    void InFrame(std::function<void()> fn) {
        app.Post(std::move(fn));
        app.Step(kFrame);
    }

    engine::Ref<WaveManager> waves;
    engine::Ref<Tutorial> tutorial;

private:
    static void Body(engine::GameObject& root, float radius, std::uint16_t category) {
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        // Collisions must not spin the body, because an enemy walks the way it faces.
        body.fixedRotation = true;
        root.AddComponent<engine::CircleCollider2D>(radius).categoryBits = category;
    }

    static void FillEnemy(engine::GameObject& root, float hpFactor, float dmgFactor) {
        root.tag = "Enemy";
        Body(root, kGruntRadius, 0x0008);
        // Clears only the lowest bit, so enemies still meet buildings, soldiers and shots.
        root.GetComponent<engine::CircleCollider2D>()->maskBits = 0xFFFE;  // not the tiles
        auto& enemy = root.AddComponent<Enemy>();
        enemy.hpMultiplier = hpFactor;
        enemy.dmgMultiplier = dmgFactor;
        enemy.damage = 4;
        enemy.skinTransform = engine::GameObject::Create("skin", &root.transform());
        auto& bar = engine::GameObject::Create("bar", &root.transform());
        // The fill is a child of the bar, and the tests look at the fill's parent to see whether
        // the bar is shown. Another level in between would break them.
        enemy.hpBar = engine::GameObject::Create("fill", &bar.transform()).AddComponent<engine::ui::Image>();
        enemy.deathPrefabs = {kDeath};
    }

    static void FillShot(engine::GameObject& root, bool area) {
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.bodyType = engine::RigidbodyType2D::Kinematic;
        auto& trigger = root.AddComponent<engine::CircleCollider2D>(0.05f);
        // A trigger reports the overlap without pushing the enemy, and the mask below limits it to
        // the enemies' category.
        trigger.isTrigger = true;
        trigger.categoryBits = 0x0020;
        trigger.maskBits = 0x0008;
        root.AddComponent<Bullet>().isAreaDamage = area;
    }

    static void FillSoldier(engine::GameObject& root) {
        root.tag = "Soldier";
        Body(root, 0.2f, 0x0010);
        // Body has to run first, since it adds the rigid body that is changed here.
        root.GetComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        root.AddComponent<PlayerNPC>();
        root.AddComponent<WalkAI>().bodyTransform = engine::GameObject::Create("body", &root.transform());
    }

    static void RegisterNightTemplates() {
        // The function fills a new root at each instantiation, so enemies share no state through
        // the template. Factors of 1 leave a grunt's figures as given.
        engine::Prefab::Register(kGrunt, [](engine::GameObject& r) { FillEnemy(r, 1, 1); });
        engine::Prefab::Register(kBrute, [](engine::GameObject& r) { FillEnemy(r, 3, 2); });
        engine::Prefab::Register(kDeath, [](engine::GameObject&) {});
        engine::Prefab::Register(kShot, [](engine::GameObject& r) { FillShot(r, false); });
        engine::Prefab::Register(kAreaShot, [](engine::GameObject& r) { FillShot(r, true); });
        engine::Prefab::Register(kSoldier, FillSoldier);
    }
};

}  // namespace test_night
