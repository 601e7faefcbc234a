#pragma once
// Clips the element's descendants to its rectangle, for drawing and for
// pointer hits (the viewport of a scroll view).
#include "engine/core/Component.hpp"

namespace engine::ui {

class RectMask : public Component {
public:
    RectMask();
    ~RectMask() override;
};

}  // namespace engine::ui
