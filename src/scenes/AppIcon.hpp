#pragma once
// The game's icon: a keep with a lit window under a crescent moon. It is
// drawn here from the shapes of assets/desktop/nightkeep.svg (the two are
// kept alike by hand), so that the window's icon and the installed PNGs need
// no image loader and no converter.
#include "engine/render/PngWriter.hpp"

class AppIcon {
public:
    // The icon as a square image of `size` pixels, transparent outside its
    // rounded tile.
    static engine::RgbaImage Draw(int size);
};
