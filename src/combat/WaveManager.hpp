#pragma once
// Starts each night's wave, opens the night tutorial on the first night,
// and at dusk announces how many enemies the coming night brings.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class WaveManager : public engine::Component {
public:
    static inline engine::Ref<WaveManager> instance;
    static constexpr float kAnnouncementSeconds = 3;

    engine::Ref<engine::GameObject> victoryWindow;

    void Awake() override;
    void StartWave();
    void AnnounceWave();
};
