/*
 * Turns draw list items into clipped meshes and text in a shared batch. Paint sets the clip before
 * it draws, then sends the graphic to PaintImage or PaintText by its type. Both map the item's own
 * space through the canvas to window pixels, where y points down. The clip last set is remembered
 * between items, so the order of Paint calls matters and the destructor has to clear it.
 */
#include "engine/render/detail/UiPainter.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/detail/ImageMesher.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {

Rect BoundsOf(const Affine& map, Rect r) {
    // All four corners are mapped because the map may flip or rotate: the smallest and largest
    // coordinates then give an upright box whose size is not negative.
    Vec2 corners[4] = {map.Apply({r.x, r.y}), map.Apply({r.x + r.w, r.y}), map.Apply({r.x, r.y + r.h}),
                       map.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Clears out before reading points, so points must not be a view of out.
std::vector<Vec2>& Mapped(std::span<const Vec2> points, const Affine& map, std::vector<Vec2>& out) {
    out.clear();
    for (Vec2 p : points) out.push_back(map.Apply(p));
    return out;
}

// The caret of the input field that shows this text, if it is blinking on.
const ui::InputField* CaretOwner(const ui::Text& text) {
    const auto* field = text.gameObject().GetComponentInParent<ui::InputField>();
    // The field must name this very text, so another text below the same field gets no caret.
    if (!field || field->textComponent.get() != &text || !field->caretVisible()) return nullptr;
    return field;
}

}  // namespace

UiPainter::~UiPainter() {
    // Otherwise whatever is drawn into the batch next would still be clipped to the last item's
    // rectangle.
    if (clip_) batch_.SetClip(std::nullopt);
}

Affine UiPainter::ScreenCanvasToScreen(float scaleFactor, int screenHeight) {
    // Flips y: with scale 2 and a window 1440 high, canvas point (10, 20) lands on (20, 1400).
    return {{scaleFactor, 0}, {0, -scaleFactor}, {0, static_cast<float>(screenHeight)}};
}

Affine UiPainter::OwnToScreen(const ui::UiDrawItem& item, const Affine& canvasToScreen, bool withRotation) {
    float angle = withRotation ? item.rotation : 0;
    // The axes carry scale first and rotation second, so a non-uniform scale follows the item's
    // own axes.
    Vec2 ex = mathf::Rotate({item.placement.scale.x, 0}, angle);
    Vec2 ey = mathf::Rotate({0, item.placement.scale.y}, angle);
    return canvasToScreen.Then(Affine{ex, ey, item.placement.origin});
}

void UiPainter::Paint(const ui::UiDrawItem& item, const Affine& canvasToScreen) {
    ApplyClip(item, canvasToScreen);
    if (const auto* image = dynamic_cast<const ui::Image*>(item.graphic)) {
        PaintImage(*image, item, canvasToScreen);
    } else if (const auto* text = dynamic_cast<const ui::Text*>(item.graphic)) {
        PaintText(*text, item, canvasToScreen);
    }
}

void UiPainter::ApplyClip(const ui::UiDrawItem& item, const Affine& canvasToScreen) {
    std::optional<Rect> wanted;
    if (item.clipped) wanted = BoundsOf(canvasToScreen, item.canvasClip);
    // An unclipped item has no wanted rectangle, so it also lifts the clip of the item before; an
    // unchanged clip is not set again.
    if (wanted == clip_) return;
    clip_ = wanted;
    batch_.SetClip(clip_);
}

void UiPainter::PaintImage(const ui::Image& image, const ui::UiDrawItem& item, const Affine& canvasToScreen) {
    Color fill = image.drawColor();
    // Only the alpha of the image's colour reaches the outline: fading the image fades its border,
    // while its red, green and blue leave the border alone.
    Color outline = image.outlineColor * image.stateTint * Color{1, 1, 1, image.color.a};
    bool showOutline = outline.a > 0 && image.outlineWidth > 0;
    if (fill.a <= 0 && !showOutline) return;
    Affine map = OwnToScreen(item, canvasToScreen);
    Rect rect = item.placement.local;
    float detail = std::max(rect.w, rect.h) * map.MeanScale();
    Mesh& mesh = batch_.mesh();
    Mesh::Scratch& room = mesh.scratch;
    ImageMesher::FilledPieces(image, rect, detail, room);
    if (fill.a > 0) {
        for (std::size_t i = 0; i < room.pieces.size(); ++i) {
            mesh.AddConvex(Mapped(room.pieces[i], map, room.cut), fill);
        }
    }
    // A fill amount of zero gives no pieces and so hides the border too, while a partial fill
    // still gets the border of the whole shape.
    if (showOutline && room.pieces.size() > 0) {
        mesh.AddStroke(Mapped(room.outline, map, room.cut), image.outlineWidth * map.MeanScale(), outline, true);
    }
}

void UiPainter::PaintText(const ui::Text& text, const ui::UiDrawItem& item, const Affine& canvasToScreen) {
    const ui::InputField* caretOwner = CaretOwner(text);
    Color color = text.drawColor();
    // An empty or fully transparent text goes on when it owns the caret, since the caret's place
    // comes from the same layout.
    if ((text.text.empty() || color.a <= 0) && !caretOwner) return;

    // The box leaves out the item's rotation: lines are laid out upright and turned about the
    // pivot afterwards.
    Rect box = BoundsOf(OwnToScreen(item, canvasToScreen, false), item.placement.local);
    float pixels = text.fontSize * std::abs(item.placement.scale.y) * canvasToScreen.ey.Length();
    if (pixels < 2) return;
    int size = TextCache::RenderSize(pixels);
    // Text is measured at the cache's size and scaled to the wanted one: 24 pixels wanted from a
    // size of 32 gives 0.75.
    float scale = pixels / static_cast<float>(size);
    TextCache& cache = batch_.texts();
    // The wrap width is in the cache's pixels, so a box 300 wide at scale 0.75 wraps at 400.
    int wrap = text.wrap ? static_cast<int>(box.w / scale) : 0;
    std::span<const TextLine> lines = cache.Lines(text.text, size, text.bold, wrap);
    float lineHeight = static_cast<float>(cache.LineHeight(size, text.bold)) * scale * text.lineSpacing;

    float widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, static_cast<float>(line.width) * scale);
    Vec2 block = TextLayout::BlockTopLeft(box, {widest, lineHeight * static_cast<float>(lines.size())}, text.alignment);
    Vec2 pivot = OwnToScreen(item, canvasToScreen).Apply({0, 0});
    // Counter-clockwise on the canvas is negative in window pixels (y down),
    // which is also SDL's clockwise angle.
    float angle = -item.rotation;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        float w = static_cast<float>(line.width) * scale;
        // Each line is aligned by its own width and placed by its centre: with block.y 100 and a
        // line height of 20, the second line is centred at 130.
        Vec2 centre{TextLayout::LineLeft(box, w, text.alignment) + w / 2,
                    block.y + lineHeight * (static_cast<float>(i) + 0.5f)};
        if (angle != 0) centre = pivot + mathf::Rotate(centre - pivot, angle);
        batch_.DrawText(line.text, size, text.bold, centre, scale, color, angle);
    }
    if (!caretOwner) return;
    const TextLine& first = lines.front();
    float lineW = static_cast<float>(first.width) * scale;
    // The caret stands after the text before it, measured at the cache's size and scaled like the
    // glyphs.
    float x = TextLayout::LineLeft(box, lineW, text.alignment) +
              static_cast<float>(cache.MeasureWidth(caretOwner->displayTextBeforeCaret(), size, text.bold)) * scale;
    // At least one pixel wide, so a small canvas scale cannot make the caret vanish.
    float caretW = std::max(1.0f, caretOwner->caretWidth * canvasToScreen.ex.Length());
    float top = block.y + lineHeight * 0.1f, bottom = block.y + lineHeight * 0.9f;
    batch_.mesh().AddQuad({x, top}, {x + caretW, top}, {x + caretW, bottom}, {x, bottom}, caretOwner->caretColor);
}

}  // namespace engine
