/*
 * Dresses the night for a spawner and a wave manager that already exist. Both come in by reference
 * and have the results written into their fields: the kind table, the spawn points and the counter
 * label go to the spawner, the hidden victory window to the wave manager. The HUD parts share one
 * canvas, so it has to exist before they are built.
 */
#include "scenes/NightScene.hpp"

#include "combat/EnemySpawner.hpp"
#include "combat/WaveManager.hpp"
#include "rules/EnemyKind.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/WavePreviewLook.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using W = HudWidgets;
namespace Night = GameTuning::Night;

namespace {

constexpr Color kThreat = Color::Hex(0xe0483c);

void KindTable(EnemySpawner& spawner) {
    for (const rules::EnemyKind& kind : rules::kEnemyKinds)
        spawner.enemyTypes.push_back({EnemyTemplates::NameOf(kind.name), kind.chance, 0});
    // Has to follow the loop, since it works on the finished table; a kind pushed after this call
    // would be left out of it.
    EnemySpawner::NumberRanges(spawner.enemyTypes);
}

void SpawnPoints(EnemySpawner& spawner) {
    auto& holder = GameObject::Create("SpawnPoints");
    for (Vec2 at : Night::kSpawnPoints)
        spawner.spawnPoints.emplace_back(GameObject::Create("SpawnPoint", at, &holder.transform()).transform());
}

// Kills over wave size, under the message line, with a red mark before it.
void KillCount(engine::Transform& canvas, EnemySpawner& spawner) {
    auto& label = W::Label(canvas, "EnemyCount", W::At(W::kTop, {0, -GameTuning::kBelowMessageLine}, {160, 34}),
                           "0/0", 26, ui::TextAnchor::MiddleLeft, Color::White());
    label.bold = true;
    W::Coin(label.transform(), "Mark", W::At(W::kLeft, {-36, 0}, {28, 28}), kThreat, "!");
    spawner.enemyCount = label;
}

void VictoryWindow(engine::Transform& canvas, WaveManager& waves) {
    auto& panel = W::Panel(canvas, "VictoryWindow", W::At(W::kCentre, {0, 80}, {420, 120}));
    // The window sits over the middle of the map, so it lets the pointer through to whatever lies
    // under it.
    panel.raycastTarget = false;
    W::Label(panel.transform(), "Title", W::At(W::kTop, {0, -14}, {400, 48}), "Victory!", 40, ui::TextAnchor::MiddleCenter,
             W::kGold)
        .bold = true;
    W::Label(panel.transform(), "Line", W::At(W::kBottom, {0, 16}, {400, 34}), "The night's wave is beaten.", 22);
    panel.gameObject().SetActive(false);
    waves.victoryWindow = panel.gameObject();
}

}  // namespace

void NightScene::Build(EnemySpawner& spawner, WaveManager& waves) {
    KindTable(spawner);
    SpawnPoints(spawner);
    auto& canvas = GameObject::Create("NightHud");
    W::ScreenCanvas(canvas, 11);
    KillCount(canvas.transform(), spawner);
    VictoryWindow(canvas.transform(), waves);
    WavePreviewLook::Build(canvas.transform(), spawner);
}
