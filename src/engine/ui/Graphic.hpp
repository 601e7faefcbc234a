#pragma once
// Base of every drawn UI element. The renderer draws drawColor(): the
// element's own colour times the tint of the control state (a Button writes
// stateTint into its target graphic).
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/RaycastHold.hpp"
#include "engine/ui/WatchedField.hpp"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Takes pointer hits (the event-system ray cast), whether visible or not.
    WatchedField<bool> raycastTarget = true;
    Color stateTint = Color::White();

    Color drawColor() const { return color * stateTint; }
    RectTransform* rectTransform() const;

    // Switching a graphic on or off on an active object reaches these once it
    // is awake; the raycast lists hear of it here.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RaycastList;
    RaycastHold hold_{*this};
    bool awake_ = false;
};

}  // namespace engine::ui
