#include "engine/ui/Graphic.hpp"

#include "engine/ui/RaycastList.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

// The event system's raycast list holds graphics by pointer.
Graphic::Graphic() { RaycastList::Invalidate(); }
Graphic::~Graphic() { RaycastList::Invalidate(); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine::ui
