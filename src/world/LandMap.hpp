#pragma once
// Which cells of the map are land, for what must stay on it: the character
// walks on land only, and the view keeps the island in sight. Cells are one
// unit square around whole world coordinates; row 0 is the north.
#include <string>
#include <vector>

#include "engine/core/SceneInstance.hpp"
#include "engine/math/Math.hpp"

class LandMap : public engine::SceneInstance<LandMap> {
public:
    // Row by row from the north, true where there is land.
    std::vector<std::vector<bool>> land;

    bool IsLand(engine::Vec2 world) const;
    // The velocity with each axis stopped whose step would take a circle of
    // `reach` around `at` off the land, so that a walk into the sea slides
    // along the shore.
    engine::Vec2 KeepOnLand(engine::Vec2 at, engine::Vec2 velocity, float reach) const;
    // The world rectangle of the land's cells, from their outer edges.
    engine::Rect LandBounds() const;

    // Anywhere, when the scene has no map (a test scene).
    static engine::Vec2 Keep(engine::Vec2 at, engine::Vec2 velocity, float reach);
};
