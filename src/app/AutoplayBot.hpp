#pragma once
// A player for headless runs. It only does what a player's input does: it
// clicks the tutorial's buttons and the speed-up, presses a build key, moves
// the pointer over tiles until the building under it shows it may stand
// there, clicks to drop it, and taps placed buildings to upgrade them from
// their stat panel. Each frame it queues the input of the next frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.hpp"
#include "world/GameManager.hpp"

class Building;

class AutoplayBot {
public:
    AutoplayBot();
    // Feeds the input of the coming frame.
    void BeforeFrame();

private:
    enum class Step { Idle, Hovering, PanelOpen };

    void Decide();
    bool ClickVisibleButton(const char* path);
    std::optional<GameManager::BuildingType> NextKind() const;
    bool Affords(GameManager::BuildingType kind) const;
    void StartBuilding(GameManager::BuildingType kind);
    void Hover();
    bool TryUpgrade();
    void Click(engine::Vec2 screen);

    Step step_ = Step::Idle;
    GameManager::BuildingType kind_ = GameManager::BuildingType::CASTLE;
    std::vector<engine::Vec2> candidates_;  // tiles to try, nearest to the castle first
    std::size_t nextCandidate_ = 0;
    int buildingsOrdered_ = 0;
    std::size_t nextUpgrade_ = 0;
    int waitFrames_ = 0;
    bool pressNext_ = false;
    bool releaseMouse_ = false;
};
