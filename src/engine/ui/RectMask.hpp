#pragma once
// Clips the element's descendants to its rectangle, for drawing and for
// pointer hits (the viewport of a scroll view).
#include "engine/core/Component.hpp"
#include "engine/ui/RaycastHold.hpp"

namespace engine::ui {

class RectMask : public Component {
private:
    friend class RaycastList;
    RaycastHold hold_{*this};
};

}  // namespace engine::ui
