#pragma once
// The root of a UI tree. A screen canvas covers the window: its size in
// canvas units is the window divided by scaleFactor(), where
// scaleFactor = min(Screen::width()/ref.x, Screen::height()/ref.y), so a
// 1280×720 layout fits any window and stretched elements take up the rest.
// A world-space canvas is placed by its own RectTransform (sizeDelta, pivot)
// at its Transform's world position and scale, in world units.
//
// Draw order: root canvases by sortingOrder (then creation order), inside a
// canvas by hierarchy (parents before children, later siblings on top).
// A Canvas below another canvas lays out like an ordinary element.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/WatchedField.hpp"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1280, 720};

    WatchedField<RenderMode> renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    int sortingLayer = 0;  // world-space canvases, against sprites
    Vec2 referenceResolution = kReferenceResolution;
    // The least room, in canvas units, that the canvas's layout needs: a
    // larger interface scale stops where the canvas would get smaller than
    // this, so that nothing is pushed off screen. By default the reference
    // size, which any layout made for it fits; zero: no such bound.
    Vec2 minimumSize = kReferenceResolution;

    ~Canvas() override;

    // Adds a RectTransform when the object has none and makes sure the event
    // system runs.
    void Awake() override;

    // The player's interface size for every screen canvas (1 = as laid out
    // for the window). Clamped to kInterfaceScaleMin..Max.
    static constexpr float kInterfaceScaleMin = 0.75f;
    static constexpr float kInterfaceScaleMax = 2.0f;
    static void SetInterfaceScale(float scale);
    static float interfaceScale();

    bool isRootCanvas() const;
    bool isScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    // Window pixels per canvas unit (1 on a world canvas).
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vec2 size() const;

    // Window pixels (top-left, y down) and canvas units (lower-left, y up).
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    Rect CanvasToScreenRect(Rect canvasRect) const;

    // The canvas's own rectangle as the top of its tree's layout.
    Placement RootPlacement() const;

    // Live, enabled root canvases, back-most first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same into roots (cleared first), reusing its room.
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& roots);
};

}  // namespace engine::ui
