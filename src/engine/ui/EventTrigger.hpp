/*
 * Passes the pointer callbacks of a UI object on to signals, each invoked at once with the event
 * data received.
 */
#pragma once
// Pointer events of one UI object as signals, for scene wiring (a build
// button's hover panel, a full-area click catcher).

#include "engine/core/Component.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine::ui {

// EventSystem finds this component through the handler bases. Since down and click go to the
// nearest object that handles them, adding it keeps those two from handlers further up; enter and
// exit still reach the ancestors. It takes no drag or scroll, so it does not stop those.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    Signal<const PointerEventData&> onPointerEnter;
    Signal<const PointerEventData&> onPointerExit;
    Signal<const PointerEventData&> onPointerDown;
    Signal<const PointerEventData&> onPointerUp;
    Signal<const PointerEventData&> onPointerClick;

    void OnUiPointerEnter(const PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnUiPointerExit(const PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnUiPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnUiPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnUiPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
};

}  // namespace engine::ui
