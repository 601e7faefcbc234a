/*
 * Assigning the mode already held returns early, so the raycast lists hear only of real changes.
 */
#include "engine/ui/CanvasMode.hpp"

#include "engine/ui/RaycastList.hpp"

namespace engine::ui {

CanvasMode& CanvasMode::operator=(RenderMode mode) {
    if (mode == mode_) return *this;
    mode_ = mode;
    RaycastList::ModeChanged(*this);
    return *this;
}

}  // namespace engine::ui
