#pragma once
// The drawn looks of the building templates: a body per kind, made of
// shapes (the towers' weapons on a turret of their own), and one look per level (a numbered badge in the level's colour, a
// stripe and pennants that grow with the level).
#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"
#include "world/GameManager.hpp"

namespace engine {
class SpriteRenderer;
}

class BuildingLookTemplates {
public:
    // Sorting layers of the world: ground, what stands on it, buildings,
    // and marks and effects over everything.
    static constexpr int kGroundLayer = 0;
    static constexpr int kDecorationLayer = 1;
    static constexpr int kBuildingLayer = 2;
    static constexpr int kOverlayLayer = 3;
    // The child of a ballista or cannon tower that turns to its target, and
    // the wizard tower's orb where its beams start.
    static constexpr const char* kTurretName = "Turret";
    static constexpr const char* kOrbName = "Orb";

    // Adds the body to root; the returned sprite is the building's main one
    // (the one a ghost shows half transparent).
    static engine::Ref<engine::SpriteRenderer> Body(engine::GameObject& root, GameManager::BuildingType kind);
    // The look of level 1 to 7, switched off unless it is level 1.
    static engine::Ref<engine::GameObject> LevelLook(engine::GameObject& root, int level, engine::Vec2 footprint);
};
