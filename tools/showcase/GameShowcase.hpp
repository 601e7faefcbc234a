#pragma once
// A diagnostic view of a game in progress, for screenshots of the scene:
// once the scene has started it places a castle, a lumber mill, a crystal
// mine and a ballista on their tiles through the normal placement,
// crediting each price first so that the balances stay the starting ones.
// The night view adds a cannon, a wizard tower and a second ballista, all
// upgraded, and a quick barrack, and lets the night of a later day fall at
// once; the hero view adds a great hall with its upgrade window open and the
// character firing at the nearest enemy. The attack view is the night zoomed
// in, with the castle below a third, the lumber mill brought down and the
// crystal mine, out of view, under blows.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "world/GameManager.hpp"

class Building;


class GameShowcase : public engine::Component {
public:
    static constexpr std::int32_t kNightDay = 12;
    static constexpr float kQuickSoldiers = 1.5f;
    static constexpr int kTowerLevel = 4;
    static constexpr float kAttackZoom = 6;
    static constexpr float kCastleShare = 0.3f;

    bool night = false;
    bool hero = false;
    bool attack = false;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Arrange();
    void ArrangeNight();
    void ArrangeHero();
    engine::Routine ArrangeAttack(Building* mill, Building* mine);
};
