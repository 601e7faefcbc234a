/*
 * Pointer clicks and calls from code share one interactable check.
 */
#include "engine/ui/Button.hpp"

namespace engine::ui {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnUiPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine::ui
