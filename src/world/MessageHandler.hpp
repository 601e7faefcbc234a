#pragma once
// The message line over the game view: one short text in the caller's colour
// on a dark backdrop, faded in, held, faded out. A request for the text that
// is already up is dropped, so a refusal repeated every frame shows once.
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/math/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class MessageHandler : public engine::SceneInstance<MessageHandler> {
public:
    engine::Ref<engine::ui::Text> messageText;
    engine::Ref<engine::ui::Image> backgroundImage;
    std::string prevText;


    // The caller's alpha is not used: the fade owns the alpha.
    void ShowMessage(const std::string& text, float duration, engine::Color c);
    engine::Routine MessageCoroutine(float duration, engine::Color c);

    // ShowMessage on the scene's handler, if the scene has one.
    static void Show(const std::string& text, float duration, engine::Color c);

    static constexpr float kFadeSpeed = 3;          // alpha per second
    static constexpr float kBackdropDivisor = 1.2f;  // the backdrop stays a little lighter than the text

private:
    void Paint(engine::Color c, float t);
};
