/*
 * Stages a scene through the game's own placement, upgrade and damage calls, then leaves the game
 * running. Awake writes the tutorial key, and Start launches a coroutine that places the buildings
 * common to all views before branching on the three flags. The flags are read only after that
 * coroutine has waited a frame, so they can still be set once the component has been added.
 */
#include "showcase/GameShowcase.hpp"

#include "buildings/Building.hpp"
#include "buildings/SpawnBuilding.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/DayNightManager.hpp"
#include "engine/core/Loop.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "scenes/TilePlacement.hpp"
#include "showcase/PlayerShowcase.hpp"
#include "world/Tutorial.hpp"

using Kind = GameManager::BuildingType;

void GameShowcase::Awake() { engine::Prefs::SetInt(Tutorial::kTutorialKey, 1); }

void GameShowcase::Start() { StartCoroutine(Arrange()); }

engine::Routine GameShowcase::Arrange() {
    co_await engine::NextFrame{};  // the tiles' colliders are in the world
    Building* castle = TilePlacement::Place(Kind::CASTLE, 19, 12);
    Building* mill = TilePlacement::Place(Kind::LUMBER, 16, 9);
    Building* mine = TilePlacement::Place(Kind::CRYSTAL_MINE, 29, 13);
    TilePlacement::Place(Kind::BALLISTA_TOWER, 22, 14);
    if (night) ArrangeNight();
    if (hero) ArrangeHero();
    if (Tutorial::instance) Tutorial::instance->OnResourceTutorialFinished();
    // The damage is 1 - 0.3 = 0.7 of the maximum, so a castle with 1000 of 1000 is dealt 700.
    if (attack && castle) castle->TakeDamage(castle->maxHealth * (1 - kCastleShare));
    if (attack) StartCoroutine(ArrangeAttack(mill, mine));
}

engine::Routine GameShowcase::ArrangeAttack(Building* mill, Building* mine) {
    if (engine::Camera* camera = engine::Camera::main()) camera->orthographicSize = kAttackZoom;
    // Tested again after each 0.4 s pause, so the blows stop once it no longer refers to a
    // building.
    engine::Ref<Building> struck(mine);
    co_await engine::Seconds{1};
    if (mill) mill->TakeDamage(mill->health);
    while (struck) {
        struck->TakeDamage(1);
        co_await engine::Seconds{0.4f};
    }
}

void GameShowcase::ArrangeNight() {
    // A null tower is skipped; for the others level runs through 1, 2 and 3, which makes three
    // upgrades.
    for (Building* tower : {TilePlacement::Place(Kind::BALLISTA_TOWER, 15, 13),
                            TilePlacement::Place(Kind::CANNON_TOWER, 19, 16),
                            TilePlacement::Place(Kind::WIZARD_TOWER, 27, 12)})
        for (int level = 1; tower && level < kTowerLevel; ++level) tower->UpgradeSuccessful();
    if (Building* barrack = TilePlacement::Place(Kind::BARRACK, 24, 15))
        if (auto* squad = barrack->GetComponent<SpawnBuilding>()) squad->timeToSpawn = kQuickSoldiers;
    if (DayNightManager* clock = DayNightManager::instance.get()) {
        clock->dayNum = kNightDay;
        clock->SetText();
        // One unit short of the night's start, so the running clock crosses into night itself.
        clock->time = DayNightManager::kNightStart - 1;
    }
}

void GameShowcase::ArrangeHero() {
    TilePlacement::Place(Kind::GREAT_HALL, 12, 17);
    PlayerShowcase::OpenUpgrades();
    for (PlayerShooter* gun : engine::FindObjectsOfType<PlayerShooter>()) gun->gameObject().AddComponent<PlayerShowcase>();
}

