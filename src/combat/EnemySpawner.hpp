#pragma once
// The scene's register of living enemies, which towers, soldiers, the dawn
// and the end of the game scan. Switching the component off is how the end
// of the game stops the spawner.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/Ref.hpp"

class EnemySpawner : public engine::SceneInstance<EnemySpawner> {
public:
    // Enemies still alive, in creation order; each entry is the enemy's
    // behaviour, whose per-frame step the end of the game switches off.
    std::vector<engine::Ref<engine::Component>> enemies;

    void Start() override;
};
