/*
 * Tells the raycast lists when an element is made, removed or switched on or off.
 */
#include "engine/ui/RaycastHold.hpp"

#include "engine/ui/RaycastList.hpp"

namespace engine::ui {

RaycastHold::RaycastHold(const Component& element) : element_(element) { RaycastList::Made(element); }

RaycastHold::~RaycastHold() { RaycastList::Removed(*this); }

void RaycastHold::SwitchedOff() const { TellRaycastLists(heldAt_); }

void RaycastHold::SwitchedOn() const {
    // An equal generation means a current list holds the element, so it must rebuild.
    if (heldAt_ == RaycastList::generation())
        RaycastList::Invalidate();
    else
        RaycastList::Made(element_);
}

}  // namespace engine::ui
