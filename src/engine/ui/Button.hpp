#pragma once
// A push button: onClick runs when the pointer is pressed and released over
// the button while it is interactable.

#include "engine/core/Signal.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    Signal<> onClick;

    // A click from code or a key: runs onClick when interactable.
    void Press();
    void OnUiPointerClick(const PointerEventData& e) override;
};

}  // namespace engine::ui
