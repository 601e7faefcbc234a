#pragma once
// The look of the wave preview: a panel under the castle's bar and a red
// arrow on every spawn point, pointing at the island.
#include "engine/core/Transform.hpp"

class EnemySpawner;

class WavePreviewLook {
public:
    static void Build(engine::Transform& canvas, EnemySpawner& spawner);
};
