#pragma once
// Escape as a panel's way back. Placed on a root screen canvas, it names the
// buttons of which Escape presses the first one shown and interactable,
// while that canvas is the top-most one shown with a cancel button. The event system does the pressing after the focused
// field has had the keyboard, so Escape first leaves a field, then closes the
// panel around it, and the press is spent before the game's Update sees it.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace engine::ui {

class CancelButton : public Component {
public:
    std::vector<Ref<Button>> buttons;

    // The button Escape presses now; null when none can be pressed.
    Button* Pressable() const;
};

}  // namespace engine::ui
