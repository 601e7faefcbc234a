#pragma once
// The floating "+amount" label over a producing building: it rises from 0.5
// to 1.5 units above the building over one second while fading out. Its
// template removes it afterwards.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SpriteRenderer;
namespace ui {
class Text;
}
}  // namespace engine

class ResourceAnim : public engine::Component {
public:
    static constexpr float kDuration = 1.0f;
    static constexpr float kStartHeight = 0.5f;

    engine::Ref<engine::SpriteRenderer> sr;
    std::int32_t value = 0;
    engine::Ref<engine::ui::Text> text;

    void Start() override;
    engine::Routine Anim();
};
