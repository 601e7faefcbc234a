#pragma once
// Lays out the tiles of a map: one scene object per cell with its ground
// sprite, a collider that takes pointer hits, its Tile, what stands on it
// and the cross shown when a drop there would be refused; then links every
// tile to its neighbours.
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "scenes/MapLayout.hpp"

class Tile;

class MapGrid {
public:
    std::vector<engine::Ref<Tile>> tiles;  // row by row from the north, west to east
    std::vector<engine::Ref<Tile>> treeTiles;
    std::vector<engine::Ref<Tile>> gemTiles;
    int width = 0;

    static MapGrid Build(const MapLayout& layout, engine::Transform& parent);

    Tile* At(int column, int row) const;
};
