#pragma once
// Starts each night's wave, opens the night tutorial on the first night,
// and at dusk announces how many enemies the coming night brings.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneInstance.hpp"

class WaveManager : public engine::SceneInstance<WaveManager> {
public:
    static constexpr float kAnnouncementSeconds = 3;

    engine::Ref<engine::GameObject> victoryWindow;

    // Follows the clock: the announcement at dusk, the wave at nightfall.
    void Start() override;

    void StartWave();
    void AnnounceWave();
};
