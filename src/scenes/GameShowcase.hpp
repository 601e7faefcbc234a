#pragma once
// A diagnostic view of a game in progress on day 1, for screenshots of the
// scene: once the scene has started it places a castle, a lumber mill, a
// crystal mine and a ballista on their tiles through the normal placement,
// crediting each price first so that the balances stay the starting ones.
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "world/GameManager.hpp"

class GameShowcase : public engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Arrange();
    void Place(GameManager::BuildingType kind, int column, int row);
};
