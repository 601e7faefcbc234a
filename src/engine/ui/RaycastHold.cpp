#include "engine/ui/RaycastHold.hpp"

#include "engine/ui/RaycastList.hpp"

namespace engine::ui {

RaycastHold::RaycastHold(const Component& element) : element_(element) { RaycastList::Made(element); }

RaycastHold::~RaycastHold() { RaycastList::Removed(*this); }

void RaycastHold::Changed() const { TellRaycastLists(heldAt_); }

}  // namespace engine::ui
