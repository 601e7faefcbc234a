#pragma once
// Draws the UI model's draw list: images (shapes, outlines, fills), texts
// laid out in their rectangles, the caret of the focused input field, and
// clipping below RectMasks. Buttons need nothing of their own: the control
// state's tint is already part of each graphic's drawColor().
#include <optional>

#include "engine/render/Affine.hpp"
#include "engine/render/DrawBatch.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace engine {

namespace ui {
class Image;
class Text;
}  // namespace ui

class UiPainter {
public:
    explicit UiPainter(DrawBatch& batch) : batch_(batch) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // canvasToScreen maps the item's canvas units to window pixels.
    void Paint(const ui::UiDrawItem& item, const Affine& canvasToScreen);

    // The own space of an item (origin at its pivot, y up) to window pixels.
    static Affine OwnToScreen(const ui::UiDrawItem& item, const Affine& canvasToScreen, bool withRotation = true);
    // A screen canvas's units to window pixels.
    static Affine ScreenCanvasToScreen(float scaleFactor, int screenHeight);

private:
    void PaintImage(const ui::Image& image, const ui::UiDrawItem& item, const Affine& canvasToScreen);
    void PaintText(const ui::Text& text, const ui::UiDrawItem& item, const Affine& canvasToScreen);
    void ApplyClip(const ui::UiDrawItem& item, const Affine& canvasToScreen);

    DrawBatch& batch_;
    std::optional<Rect> clip_;
};

}  // namespace engine
