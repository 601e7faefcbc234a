/*
 * Turns pointer events and the interactable flags into one state and writes its colour to
 * stateTint. The pointer handlers tint at once; LateUpdate repeats it each frame to catch flags
 * and colours changed directly, and fades the child graphics when the Disabled state turns.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"

namespace engine::ui {

Color ColorBlock::ColorOf(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Disabled: return disabledColor;
        case SelectionState::Normal: break;
    }
    return normalColor;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable() || looksUnavailable) return SelectionState::Disabled;
    // A press dragged off the control shows Normal, and Pressed again if the pointer returns
    // before release.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    ApplyTint();
    bool faded = currentState() == SelectionState::Disabled;
    // The empty optional differs from both values, so the first frame always writes the children's
    // tint.
    if (contentsFaded_ != faded) FadeContents(faded);
}

// Runs only when the state turns, so a steady frame walks nothing.
void Selectable::FadeContents(bool faded) {
    contentsFaded_ = faded;
    const Color tint = faded ? Color{1, 1, 1, colors.disabledColor.a} : Color::White();
    for (Graphic* graphic : gameObject().GetComponentsInChildren<Graphic>(true))
        if (graphic != targetGraphic.get()) graphic->stateTint = tint;
}

void Selectable::OnDisable() {
    // Forgotten here so the control does not come back hovered or pressed when enabled again.
    pointerInside_ = false;
    pointerDown_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (Graphic* g = targetGraphic.get()) g->stateTint = colors.ColorOf(currentState());
}

void Selectable::OnUiPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnUiPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

void Selectable::OnUiPointerDown(const PointerEventData&) {
    // looksUnavailable is not tested, so such a control still records the press.
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyTint();
}

void Selectable::OnUiPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyTint();
}

}  // namespace engine::ui
