#pragma once
// Base of every drawn UI element. The renderer draws drawColor(): the
// element's own colour times the tint of the control state (a Button writes
// stateTint into its target graphic).
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/RaycastHold.hpp"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Takes pointer hits (the event-system ray cast), whether visible or not.
    bool raycastTarget = true;
    Color stateTint = Color::White();

    Color drawColor() const { return color * stateTint; }
    RectTransform* rectTransform() const;

private:
    friend class RaycastList;
    RaycastHold hold_{*this};
};

}  // namespace engine::ui
