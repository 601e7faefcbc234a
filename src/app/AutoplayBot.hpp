#pragma once
// A player for headless runs. It only does what a player's input does: it
// clicks the tutorial's buttons, presses a build key, moves the pointer over
// tiles until the building under it shows it may stand there, clicks to drop
// it, taps placed buildings to upgrade them from their stat panel, and once a
// great hall stands opens the upgrade window with N and buys the upgrade it
// values most for its price; when nothing is left to pay for it clicks the
// speed-up. At night it walks the character with WASD, keeping it near the
// castle and out of the enemies' reach, and holds the left button with the
// pointer towards the nearest enemy. Each frame it queues the input of the
// next frame. What it builds and where follows its strategy.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/AutoplayStrategy.hpp"
#include "engine/input/Input.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"
#include "world/GameManager.hpp"
#include "world/KeyBindings.hpp"

namespace engine::ui {
class Button;
}
class Building;
class Tile;

class AutoplayBot {
public:
    // A tile the pointer may try, where it lies and how far from the wanted site.
    struct Candidate {
        engine::Ref<Tile> tile;
        engine::Vec2 at;
        float distance = 0;
    };

    explicit AutoplayBot(const AutoplayStrategy& strategy = AutoplayStrategy::Steady());
    // Feeds the input of the coming frame.
    void BeforeFrame();

private:
    enum class Step { Idle, Hovering, PanelOpen, UpgradeWindow };

    void Decide();
    engine::GameObject* TutorialButton();
    void Fight();
    void StopFighting();
    bool WalkHome();
    void Walk(engine::Vec2 direction);
    void HoldTrigger(bool held);
    bool BuyUpgrade();
    engine::Transform* Character();
    bool ClickVisible(const engine::Ref<engine::ui::Button>& button);
    std::optional<GameManager::BuildingType> NextKind() const;
    bool Affords(GameManager::BuildingType kind) const;
    bool WaitsForTheEvening() const;
    void StartBuilding(GameManager::BuildingType kind);
    void Hover();
    bool TryUpgrade();
    bool TapForUpgrade();
    void Click(engine::Vec2 screen);

    AutoplayStrategy strategy_;
    Step step_ = Step::Idle;
    GameManager::BuildingType kind_ = GameManager::BuildingType::CASTLE;
    static constexpr std::array kWalkActions{GameAction::WalkUp, GameAction::WalkDown, GameAction::WalkLeft,
                                             GameAction::WalkRight};

    std::vector<Candidate> candidates_;  // nearest to the wanted site first
    std::size_t nextCandidate_ = 0;
    std::size_t triedTiles_ = 0;
    engine::Ref<Tile> hovered_;
    engine::Ref<Building> ghost_;
    engine::Ref<Building> tapped_;
    std::vector<engine::Ref<Building>> passedOver_;  // taps that opened no panel today
    int day_ = 0;
    int buildingsOrdered_ = 0;
    int waitFrames_ = 0;
    bool pressNext_ = false;
    bool releaseMouse_ = false;
    bool triggerHeld_ = false;
    bool upgradeTurn_ = false;
    std::array<bool, kWalkActions.size()> keysHeld_{};
    engine::Ref<engine::Transform> character_;
};
