#include "engine/ui/RectMask.hpp"

#include "engine/ui/RaycastList.hpp"

namespace engine::ui {

// The event system's raycast list holds masks by pointer.
RectMask::RectMask() { RaycastList::Invalidate(); }
RectMask::~RectMask() { RaycastList::Invalidate(); }

}  // namespace engine::ui
