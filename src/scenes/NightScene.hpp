#pragma once
// The night's part of the game scene: the spawner's kind table and spawn
// points around the shore, and the kill count and the victory window on a
// canvas of their own.
class EnemySpawner;
class WaveManager;

class NightScene {
public:
    static void Build(EnemySpawner& spawner, WaveManager& waves);
};
