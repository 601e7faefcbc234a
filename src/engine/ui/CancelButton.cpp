/*
 * Picks the first button in list order that is set and interactable.
 */
#include "engine/ui/CancelButton.hpp"

namespace engine::ui {

Button* CancelButton::Pressable() const {
    for (const Ref<Button>& button : buttons)
        if (button && button->IsInteractable()) return button.get();
    return nullptr;
}

}  // namespace engine::ui
