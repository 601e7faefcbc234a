#include "engine/ui/Graphic.hpp"

#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine::ui
