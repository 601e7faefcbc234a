/*
 * Passes enabling and disabling on to the raycast hold and records when the graphic has awoken.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() { awake_ = true; }

void Graphic::OnEnable() { hold_.SwitchedOn(); }

void Graphic::OnDisable() { hold_.SwitchedOff(); }

}  // namespace engine::ui
