// The night's projectiles and effects are kept and taken back rather than
// built anew: a second shot must fly, strike and burst exactly as the first.
#include "GameSceneFixture.hpp"

#include <vector>

#include "combat/Bullet.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemySpawner.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenes/CombatTemplates.hpp"

namespace {
using scene_test::kFrame;

constexpr engine::Vec2 kOpenWater{-30, -30};  // far from every building and spawn point

// What one shot did, frame by frame.
struct Shot {
    engine::GameObject* bolt = nullptr;
    engine::GameObject* burst = nullptr;
    float damageBeforeAiming = -1;
    std::vector<engine::Vec2> flight;
    float hpTaken = 0;
    std::vector<engine::Vec2> burstScales;
    std::vector<float> burstAlphas;

    bool operator==(const Shot&) const = default;
};

class PooledShots : public scene_test::GameSceneFixture {
protected:
    PooledShots() {
        Load();
        auto& object = engine::Prefab::Instantiate(EnemySpawner::instance->enemyTypes.front().prefab, kOpenWater);
        app.Step(kFrame);
        enemy = object.GetComponent<Enemy>();
        enemy->speed = 0;
        enemy->hp = enemy->maxHp = 1000;
    }

    // A bolt from two units below the enemy, straight up at it, and the burst where it lands.
    Shot Fire(float damage) {
        Shot shot;
        const float hpBefore = enemy->hp;
        shot.bolt = &engine::Prefab::Instantiate(CombatTemplates::kBolt, kOpenWater - engine::Vec2{0, 2}, 0);
        auto* bullet = shot.bolt->GetComponent<Bullet>();
        shot.damageBeforeAiming = bullet->damage;
        bullet->damage = damage;
        engine::Ref<engine::GameObject> bolt(shot.bolt);
        for (int frame = 0; frame < 120 && bolt; ++frame) {
            shot.flight.push_back(bolt->transform().position());
            app.Step(kFrame);
        }
        shot.hpTaken = hpBefore - enemy->hp;
        engine::Ref<engine::GameObject> burst = engine::GameObject::Find(CombatTemplates::kBoltHit);
        shot.burst = burst.get();
        for (int frame = 0; frame < 120 && burst; ++frame) {
            engine::Transform& flash = *burst->transform().Find("Flash");
            shot.burstScales.push_back(flash.localScale());
            shot.burstAlphas.push_back(flash.gameObject().GetComponent<engine::SpriteRenderer>()->color.a);
            app.Step(kFrame);
        }
        return shot;
    }

    engine::Ref<Enemy> enemy;
};

}  // namespace

TEST_F(PooledShots, ASecondBoltAndItsBurstAreTheFirstOnesTakenBackAndActTheSame) {
    Shot first = Fire(3);
    ASSERT_EQ(first.hpTaken, 3);
    ASSERT_NE(first.burst, nullptr);
    ASSERT_GT(first.burstScales.size(), 5u);
    EXPECT_EQ(first.damageBeforeAiming, 0);

    Shot second = Fire(3);
    EXPECT_EQ(second.bolt, first.bolt);
    EXPECT_EQ(second.burst, first.burst);
    EXPECT_EQ(second, first);
}

TEST_F(PooledShots, ABoltFromThePlayersGunComesBackAsATowersBolt) {
    Shot first = Fire(3);
    // Fired again and aimed by the player, then missing: it goes by its clock.
    auto& player = engine::Prefab::Instantiate(CombatTemplates::kBolt, kOpenWater + engine::Vec2{5, 0}, 0);
    ASSERT_EQ(&player, first.bolt);
    player.GetComponent<Bullet>()->playerBullet = true;
    engine::Ref<engine::GameObject> missing(player);
    for (int frame = 0; frame < 120 && missing; ++frame) app.Step(kFrame);
    ASSERT_FALSE(missing);

    auto& tower = engine::Prefab::Instantiate(CombatTemplates::kBolt, kOpenWater, 0);
    ASSERT_EQ(&tower, first.bolt);
    EXPECT_FALSE(tower.GetComponent<Bullet>()->playerBullet);
}
