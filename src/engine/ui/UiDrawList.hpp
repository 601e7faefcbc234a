#pragma once
// Everything the renderer needs to draw the UI in one list, back to front:
// root canvases by sortingOrder, each tree in hierarchy order. Only enabled
// graphics of active objects under an enabled root canvas are listed; fully
// transparent ones are listed too (the renderer may skip them).
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

class Canvas;
class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;  // dynamic_cast to Image / Text
    const Canvas* canvas = nullptr;    // the root canvas (render mode, sorting)
    Placement placement;               // own space → canvas units (scale included)
    Rect canvasRect;                   // canvas units, lower-left origin, y up
    Rect screenRect;                   // window pixels, top-left origin (screen canvases)
    float rotation = 0;                // degrees counter-clockwise about the pivot, summed over the tree
    float pixelsPerUnit = 1;           // the canvas scale factor times the element's vertical scale
    bool clipped = false;              // inside RectMasks: draw only inside the clip
    Rect canvasClip;
    Rect screenClip;
};

class UiDrawList {
public:
    static std::vector<UiDrawItem> Collect();
    // The same list into items (cleared first), whose room is reused: the
    // event system collects it for every pointer test of a frame.
    static void Collect(std::vector<UiDrawItem>& items);
};

}  // namespace engine::ui
