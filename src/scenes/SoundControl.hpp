#pragma once
// The pause panel's sound row: volume down and up, its level, and mute. The
// labels follow the audio system every frame, since the M key changes it too.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class SoundControl : public engine::Component {
public:
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> muteText;

    void Update() override;

    // "70%", or "Muted" while muted.
    static std::string LevelLabel(float volume, bool muted);
    // Builds the row in the panel, its top edge `top` units below the panel's.
    static SoundControl& Build(engine::Transform& panel, float top);
};
