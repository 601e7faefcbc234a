/*
 * Turns two grids of letters into typed cells and answers geometric questions about them. The
 * constructor takes over the grids and checks their shape, and the letters are kept as they are:
 * At translates them again at each call. Columns and rows count from the north-west corner, while
 * world positions count up from the south-west, and WorldPosition is where the two systems meet.
 * Island holds the one built-in map, made at the first call and shared after that.
 */
#include "scenes/MapLayout.hpp"

#include <stdexcept>

namespace {
using Ground = GameManager::TileType;
using Contents = GameManager::TileSpecific;

// Case matters: 'd' and 'D' are two different grounds. A letter without a case throws, and the
// message names it, which helps to find a slip in a grid typed by hand.
Ground GroundOf(char c) {
    switch (c) {
        case 'g': return Ground::GRASS;
        case 'i': return Ground::ICE;
        case 'M': return Ground::ICE_MOUNTAIN;
        case 'd': return Ground::DRY;
        case 'D': return Ground::DRY2;
        case '~': return Ground::WATER;
        case 'w': return Ground::WATER_PLANT;
        default: throw std::invalid_argument(std::string("unknown ground '") + c + "' in the map");
    }
}

Contents ContentsOf(char c) {
    switch (c) {
        case '.': return Contents::NONE;
        case 'T': return Contents::TREE;
        case 'S': return Contents::STONE;
        case 'G': return Contents::GEM;
        default: throw std::invalid_argument(std::string("unknown contents '") + c + "' in the map");
    }
}
}  // namespace

MapLayout::MapLayout(std::vector<std::string> ground, std::vector<std::string> contents)
    : ground_(std::move(ground)), contents_(std::move(contents)) {
    // Must come first: the loop below measures each row against ground_[0], and width() reads the
    // front row, so a map needs at least one.
    if (ground_.empty() || ground_.size() != contents_.size())
        throw std::invalid_argument("the ground and the contents of a map need the same rows");
    for (std::size_t row = 0; row < ground_.size(); ++row) {
        if (ground_[row].size() != ground_[0].size() || contents_[row].size() != ground_[0].size())
            throw std::invalid_argument("every row of a map needs the same width");
        for (std::size_t column = 0; column < ground_[row].size(); ++column) {
            Ground kind = GroundOf(ground_[row][column]);
            // Plain ice counts as buildable, the ice mountain does not: a 'T' over an 'i' is
            // accepted, a 'T' over an 'M' throws.
            bool buildable = kind != Ground::WATER && kind != Ground::WATER_PLANT && kind != Ground::ICE_MOUNTAIN;
            if (!buildable && ContentsOf(contents_[row][column]) != Contents::NONE)
                throw std::invalid_argument("trees, stones and deposits need buildable ground");
        }
    }
}

MapLayout::Cell MapLayout::At(int column, int row) const {
    // A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it just
    // as for one past the end.
    auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(column);
    return {GroundOf(ground_.at(r).at(c)), ContentsOf(contents_.at(r).at(c))};
}

engine::Vec2 MapLayout::WorldPosition(int column, int row) const {
    // Rows count southwards but y grows northwards, hence the flip: with 24 rows, row 0 lies at y
    // = 23 and row 23 at y = 0.
    return {static_cast<float>(column), static_cast<float>(height() - 1 - row)};
}

engine::Rect MapLayout::Area() const {
    // Positions are tile centres, so the area starts half a unit before the first one: a map 40
    // wide covers x from -0.5 to 39.5.
    return {-0.5f, -0.5f, static_cast<float>(width()), static_cast<float>(height())};
}

std::vector<std::pair<int, int>> MapLayout::Neighbours(int column, int row) const {
    std::vector<std::pair<int, int>> out;
    // Goes from the north-west to the south-east and leaves out the tile itself. An inner tile
    // gets eight pairs of (column, row), one on a straight edge five and a corner three: (0, 0)
    // gives (1, 0), (0, 1) and (1, 1).
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr != 0 || dc != 0) && Contains(column + dc, row + dr)) out.emplace_back(column + dc, row + dr);
    return out;
}

bool MapLayout::Contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < width() && row < height();
}

// ~ sea, w water plants, g grass, i ice, M ice mountain, d dry land, D dry
// land (darker); T tree, S stone, G crystal deposit. Row 0 is the north.
// The northern deposit nearest the castle's spot lies a few rows inland:
// on the shore, its mine stood next to the northern spawn points and fell
// in the first night of every newcomer's game.
const MapLayout& MapLayout::Island() {
    // The two grids lie on top of each other, so change them together: the 'G' in row 5, column 35
    // of the contents stands on the 'i' at the same place in the ground, at world position (35,
    // 18). Rows of uneven length make the first call throw.
    static const MapLayout island({
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~ggggggggggggggggggiiiiiiiiiiiii~~~~",
        "~~~gggggggggggggggggggiiiiiiMMMiiiiiii~~",
        "~~ggggggggggggggggggggiiiiiMMMMMiiiiii~~",
        "~~ggggggggwwggggggggggiiiiiiMMMiiiiiii~~",
        "~~gggggggw~~wgggggggggiiiiiiiiiiiMMiii~~",
        "~~ggggggw~~~~wggggggggggiiiiiiiiMMMMii~~",
        "~~gggggw~~~~~wgggggggggggiiiiiiiiMMiii~~",
        "~~ggggggw~~~wggggggggggggggiiiiiiiiiii~~",
        "~~gggggggwwwggggggggggggggggggiiiiiiii~~",
        "~~dgggggggggggggggggggggggggggggiiiiii~~",
        "~~ddgggggggggggggggggggggggggggggggiii~~",
        "~~dddggggggggggggggggggggggggggggggggg~~",
        "~~ddddgggggggggggggggggggggggggggggggg~~",
        "~~dDDddggggggggggggggggggggggggggddddd~~",
        "~~dDDDddggggggggggggggggggggggggddDDdd~~",
        "~~ddDDdddggggggggggggggggggggdddddDDdd~~",
        "~~~ddddddddgggggggggggggggdddddddDDdd~~~",
        "~~~~ddddddddddddddddddddddddddddddd~~~~~",
        "~~~~~~dddddd~~~~~~ddddddddddd~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    }, {
        "........................................",
        "........................................",
        ".....TT.TTT.............................",
        "...TTTTTTTT.T............S..............",
        "..TTT.TTTT..............S...........S...",
        "..TTTT.T...........................G....",
        "..TT...............S.G..................",
        "..T.....................................",
        "..T..............TT.................T...",
        ".................T....S.............TT..",
        "..S.....................................",
        "..........................S.............",
        "..S.....................................",
        "..............................G.........",
        "..G..................................S..",
        "..........................T.............",
        "...........................TT.......G...",
        "...G...........S.........TTT............",
        "..........................T.............",
        "......S........G................S.......",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
    });
    return island;
}
