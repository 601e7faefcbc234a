#pragma once
// The map of the game scene as two grids of letters, ground and contents,
// one letter per tile; row 0 is the north edge. The island sits in open sea
// so that the top bar and the build menu cover only water.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.hpp"
#include "world/GameManager.hpp"

class MapLayout {
public:
    struct Cell {
        GameManager::TileType ground;
        GameManager::TileSpecific contents;
    };

    // Throws std::invalid_argument for an unknown letter, ragged rows or
    // contents on ground that cannot carry them.
    MapLayout(std::vector<std::string> ground, std::vector<std::string> contents);

    static const MapLayout& Island();

    int width() const { return static_cast<int>(ground_.front().size()); }
    int height() const { return static_cast<int>(ground_.size()); }
    bool Contains(int column, int row) const;
    Cell At(int column, int row) const;
    // One world unit per tile, the south-west tile at the origin.
    engine::Vec2 WorldPosition(int column, int row) const;
    // The world area the tiles cover, each one unit square around its position.
    engine::Rect Area() const;
    // The up to eight adjacent tiles inside the map.
    std::vector<std::pair<int, int>> Neighbours(int column, int row) const;

private:
    std::vector<std::string> ground_;
    std::vector<std::string> contents_;
};
