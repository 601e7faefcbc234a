#pragma once
// Places a building of a kind on a tile of the island through the normal
// placement (its button's template, the tiles it covers, the charge), with
// the price credited first so that the balances stay as they were. For the
// showcase, benches, tools and tests that set a game up without the pointer.
#include "world/GameManager.hpp"

class Building;

class TilePlacement {
public:
    // The building, or null when the tiles refuse it (nothing is then left behind).
    static Building* Place(GameManager::BuildingType kind, int column, int row);
};
