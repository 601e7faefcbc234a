#pragma once
// A plain wrapper around one UI element (not a component): the form fields
// and their notice lines build on it. Wrapping an element shows it.
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

class BaseCell {
public:
    explicit BaseCell(engine::Transform& t);
    virtual ~BaseCell() = default;

    engine::Ref<engine::ui::RectTransform> rectTransform;  // null when the element has none
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;

    bool activeSelf() const { return gameObject && gameObject->activeSelf(); }
    void SetActiveSelf(bool active);
};
