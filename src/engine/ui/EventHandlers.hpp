#pragma once
// The UI events a component can take by implementing the matching interface.
// The event system sends each event to the components of the object hit by
// the pointer or of its nearest ancestor that handles that event. (The names
// carry "Ui" so they never clash with Component's collider pointer hooks.)
#include "engine/ui/PointerEventData.hpp"

namespace engine::ui {

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnUiPointerEnter(const PointerEventData& e) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnUiPointerExit(const PointerEventData& e) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnUiPointerDown(const PointerEventData& e) = 0;
};

// Goes to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnUiPointerUp(const PointerEventData& e) = 0;
};

// Pressed and released over the same object, with no drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnUiPointerClick(const PointerEventData& e) = 0;
};

// Drags begin once the pointer has moved dragThreshold pixels from the press
// unless the handler asks to start at the first movement.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual bool usesDragThreshold() const { return true; }
    virtual void OnUiBeginDrag(const PointerEventData&) {}
    virtual void OnUiDrag(const PointerEventData& e) = 0;
    virtual void OnUiEndDrag(const PointerEventData&) {}
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnUiScroll(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
