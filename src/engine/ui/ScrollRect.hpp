#pragma once
// A scroll view: the pointer drags `content` inside `viewport` (the own
// rectangle when empty) and the mouse wheel scrolls it; the content's edges
// never come inside the viewport. Content smaller than the viewport stays
// where its pivot puts it. The viewport should carry a RectMask to clip.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units per wheel step
    Signal<Vec2> onValueChanged;   // the normalized position

    // 0..1 per axis: x 0 = left edge shown, y 1 = top edge shown.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Moves the content by a canvas-unit amount on the enabled axes, clamped.
    void ScrollBy(Vec2 canvasDelta);

    void LateUpdate() override;  // re-clamps after size changes

    void OnUiBeginDrag(const PointerEventData& e) override;
    void OnUiDrag(const PointerEventData& e) override;
    void OnUiEndDrag(const PointerEventData& e) override;
    void OnUiScroll(const PointerEventData& e) override;

private:
    struct Bounds {
        Rect view;
        Rect content;  // grown to at least the view's size about the content's pivot
    };
    bool GetBounds(Bounds& out) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    void MoveContent(Vec2 canvasDelta);
    void Clamp();
    void Notify();
    RectTransform* viewRect() const;

    Vec2 lastNotified_{-1, -1};
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    bool dragging_ = false;
};

}  // namespace engine::ui
