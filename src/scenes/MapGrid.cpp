/*
 * Turns a MapLayout into tile objects in two passes. The first walks the cells row by row:
 * MakeTile builds a tile and its sprites, and one random generator passes through the whole walk
 * to scatter the trees. The second pass links neighbours and needs the finished tile list, because
 * the tiles to the east and south of a cell are made after it. The order in which tiles are
 * appended is also what lets At find them by index.
 */
#include "scenes/MapGrid.hpp"

#include <random>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "scenes/CollisionLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenes/BuildingLookTemplates.hpp"
#include "scenes/GameTuning.hpp"
#include "world/Tile.hpp"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec2;
using Ground = GameManager::TileType;
using Contents = GameManager::TileSpecific;

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a ground kind
// added without a colour. Such a value would be drawn white.
Color GroundColour(Ground ground) {
    switch (ground) {
        case Ground::GRASS: return Color::Hex(0x78b55a);
        case Ground::ICE: return Color::Hex(0xd9e9f2);
        case Ground::ICE_MOUNTAIN: return Color::Hex(0x8796ab);
        case Ground::DRY: return Color::Hex(0xd1b57a);
        case Ground::DRY2: return Color::Hex(0xb08a5a);
        case Ground::WATER: return GameTuning::kSeaColour;
        case Ground::WATER_PLANT: return Color::Hex(0x2f79a8);
    }
    return Color::White();
}

// A checker of slightly lighter and darker tiles makes the grid readable on
// land; the sea stays even and meets the background without a seam.
Color Shaded(Color c, bool light, Ground ground) {
    // Only WATER is exempt; WATER_PLANT tiles get the checker like land.
    if (ground == Ground::WATER) return c;
    float f = light ? 1.04f : 0.96f;
    // The cap keeps a bright channel in range: white times 1.04 would give 1.04 and is cut to 1.
    // Alpha is not shaded.
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

SpriteRenderer& Decoration(Transform& tile, const char* name, Vec2 at, Shape shape, Vec2 size, Color fill,
                           int order = 0) {
    auto& object = GameObject::Create(name, &tile);
    object.transform().SetLocalPosition(at);
    auto& s = object.AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.fill = fill;
    s.outline = Color(0.05f, 0.08f, 0.05f, 0.6f);
    s.outlineWidth = 0.03f;
    s.sortingLayer = BuildingLookTemplates::kDecorationLayer;
    s.sortingOrder = order;
    return s;
}

SpriteRenderer& DecorationPolygon(Transform& tile, const char* name, std::vector<Vec2> points, Color fill,
                                  int order = 0) {
    // The object stays at the tile's centre, so the points are themselves offsets from that
    // centre.
    SpriteRenderer& s = Decoration(tile, name, {0, 0}, Shape::Polygon, {1, 1}, fill, order);
    s.points = std::move(points);
    return s;
}

void Tree(Transform& t, bool snowy, std::minstd_rand& rng) {
    std::uniform_real_distribution<float> jitter(-0.08f, 0.08f);
    // One offset is shared by the trunk and both crowns, so the tree moves as a whole. The draws
    // come from the generator shared by the whole map, so adding or removing a tree changes the
    // jitter of those after it. At the largest jitter the tip reaches 0.46 + 0.08 = 0.54, just
    // over the tile's edge.
    Vec2 at{jitter(rng), jitter(rng)};
    Decoration(t, "Trunk", at + Vec2{0, -0.24f}, Shape::Rectangle, {0.12f, 0.24f}, Color::Hex(0x6b4423));
    Color leaves = snowy ? Color::Hex(0x2f6b55) : Color::Hex(0x2e7d32);
    DecorationPolygon(t, "Crown", {at + Vec2{-0.34f, -0.14f}, at + Vec2{0.34f, -0.14f}, at + Vec2{0, 0.42f}}, leaves, 1);
    DecorationPolygon(t, "Crown", {at + Vec2{-0.26f, 0.08f}, at + Vec2{0.26f, 0.08f}, at + Vec2{0, 0.46f}},
                      snowy ? Color::Hex(0xeef6fb) : Color::Hex(0x43a047), 2);
}

void Stone(Transform& t) {
    DecorationPolygon(t, "Stone",
                      {{-0.36f, -0.26f}, {0.34f, -0.28f}, {0.4f, -0.02f}, {0.16f, 0.26f}, {-0.18f, 0.24f}, {-0.4f, 0.0f}},
                      Color::Hex(0x8d8d8d));
    DecorationPolygon(t, "Facet", {{-0.18f, 0.2f}, {0.12f, 0.22f}, {0.0f, 0.02f}}, Color::Hex(0xb5b5b5), 1);
}

void Deposit(Transform& t) {
    DecorationPolygon(t, "Crystal", {{-0.1f, -0.3f}, {0.08f, -0.3f}, {0.16f, 0.1f}, {0.0f, 0.42f}, {-0.16f, 0.1f}},
                      Color::Hex(0xb34de0), 1);
    DecorationPolygon(t, "Crystal", {{0.12f, -0.3f}, {0.3f, -0.3f}, {0.36f, -0.04f}, {0.24f, 0.16f}, {0.1f, -0.04f}},
                      Color::Hex(0xe29cff), 2);
    DecorationPolygon(t, "Crystal",
                      {{-0.34f, -0.3f}, {-0.14f, -0.3f}, {-0.12f, -0.08f}, {-0.24f, 0.1f}, {-0.36f, -0.08f}},
                      Color::Hex(0xd07cf5), 2);
}

void Mountain(Transform& t) {
    DecorationPolygon(t, "Peak", {{-0.48f, -0.42f}, {0.48f, -0.42f}, {0.06f, 0.44f}}, Color::Hex(0x5d6b80));
    DecorationPolygon(t, "Snow", {{-0.14f, 0.06f}, {0.22f, 0.08f}, {0.06f, 0.44f}}, Color::Hex(0xf4f8fb), 1);
}

void WaterPlants(Transform& t) {
    Decoration(t, "Pad", {-0.18f, 0.12f}, Shape::Circle, {0.34f, 0.26f}, Color::Hex(0x4f9a4a));
    Decoration(t, "Pad", {0.2f, -0.16f}, Shape::Circle, {0.28f, 0.22f}, Color::Hex(0x5aa856));
    Decoration(t, "Bloom", {-0.14f, 0.16f}, Shape::Circle, {0.1f, 0.1f}, Color::Hex(0xf3a6c8), 1);
}

// An X that does not rely on colour: dark with a light rim, over buildings.
GameObject& RefusedMark(Transform& tile) {
    auto& mark = GameObject::Create("Refused", &tile);
    auto& cross = mark.AddComponent<SpriteRenderer>();
    cross.shape = Shape::Polygon;
    constexpr float a = 0.34f, w = 0.09f;
    // Twelve corners, counter-clockwise from the lower-left arm; a is the reach of the arms and w
    // sets their thickness. The first three are (-0.34, -0.25), (-0.25, -0.34) and the inner notch
    // (0, -0.09).
    cross.points = {{-a, -a + w}, {-a + w, -a}, {0, -w}, {a - w, -a}, {a, -a + w}, {w, 0},
                    {a, a - w},   {a - w, a},   {0, w},  {-a + w, a}, {-a, a - w}, {-w, 0}};
    cross.fill = Color::Hex(0x1a0505);
    cross.outline = Color::Hex(0xffe0e0);
    cross.outlineWidth = 0.04f;
    cross.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    cross.sortingOrder = 10;
    mark.SetActive(false);
    return mark;
}

// At most one branch runs per cell, because the MapLayout constructor rejects contents on
// mountains and water.
void Dress(Transform& t, MapLayout::Cell cell, std::minstd_rand& rng) {
    if (cell.ground == Ground::ICE_MOUNTAIN) Mountain(t);
    if (cell.ground == Ground::WATER_PLANT) WaterPlants(t);
    if (cell.contents == Contents::TREE) Tree(t, cell.ground == Ground::ICE, rng);
    if (cell.contents == Contents::STONE) Stone(t);
    if (cell.contents == Contents::GEM) Deposit(t);
}

Tile& MakeTile(const MapLayout& layout, int column, int row, Transform& parent, std::minstd_rand& rng) {
    MapLayout::Cell cell = layout.At(column, row);
    auto& object = GameObject::Create("Tile " + std::to_string(column) + "," + std::to_string(row),
                                      layout.WorldPosition(column, row), &parent);
    auto& ground = object.AddComponent<SpriteRenderer>();
    ground.size = {1, 1};
    // A step to the next column or row flips the parity, so side-by-side tiles differ: (4, 2) sums
    // to 6 and is light, (5, 2) sums to 7 and is dark.
    ground.fill = Shaded(GroundColour(cell.ground), (column + row) % 2 == 0, cell.ground);
    ground.sortingLayer = BuildingLookTemplates::kGroundLayer;
    auto& collider = object.AddComponent<engine::BoxCollider2D>(Vec2{1, 1});
    collider.takesPointerHits = true;
    collider.categoryBits = CollisionLayers::kGround;
    collider.maskBits = 0;  // touches nothing: the simulated world never holds it
    auto& tile = object.AddComponent<Tile>();
    tile.type = cell.ground;
    // Build reads spec back to sort the tile into treeTiles or gemTiles, so it must be set before
    // the tile is returned.
    tile.spec = cell.contents;
    Dress(object.transform(), cell, rng);
    tile.refusedMark = RefusedMark(object.transform());
    return tile;
}

}  // namespace

MapGrid MapGrid::Build(const MapLayout& layout, Transform& parent) {
    MapGrid grid;
    grid.width = layout.width();
    std::minstd_rand rng(1187);  // the same forest on every run
    for (int row = 0; row < layout.height(); ++row) {
        for (int column = 0; column < layout.width(); ++column) {
            Tile& tile = MakeTile(layout, column, row, parent, rng);
            // Appending in this loop order puts a tile at row * width + column, the index At
            // computes.
            grid.tiles.emplace_back(tile);
            if (tile.spec == Contents::TREE) grid.treeTiles.emplace_back(tile);
            if (tile.spec == Contents::GEM) grid.gemTiles.emplace_back(tile);
        }
    }
    // This cannot be merged into the loop above: tile (0, 0) needs (1, 1), which does not exist
    // until the next row is made. Adjacency is mutual, so two neighbours end up in each other's
    // lists.
    for (int row = 0; row < layout.height(); ++row)
        for (int column = 0; column < layout.width(); ++column)
            for (auto [c, r] : layout.Neighbours(column, row)) grid.At(column, row)->neighbours.emplace_back(grid.At(c, r));
    return grid;
}

// With a width of 40, column 5 of row 3 is index 125. The column must lie within the width, since
// only the combined index is checked: column 40 of row 2 and column 0 of row 3 are both 120. An
// index past the list throws std::out_of_range.
Tile* MapGrid::At(int column, int row) const {
    return tiles.at(static_cast<std::size_t>(row * width + column)).get();
}
