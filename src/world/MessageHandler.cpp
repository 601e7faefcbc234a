/*
 * Shows one message through a coroutine that fades it in, holds it and fades it out. The static
 * Show forwards to the scene's instance, ShowMessage drops a repeat, and Paint applies each step.
 * prevText ties these together: it is set on acceptance and cleared at the end.
 */
#include "world/MessageHandler.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

void MessageHandler::Show(const std::string& text, float duration, engine::Color c) {
    if (instance) instance->ShowMessage(text, duration, c);
}

void MessageHandler::ShowMessage(const std::string& text, float duration, engine::Color c) {
    if (text == prevText) return;
    prevText = text;
    if (messageText) messageText->text = text;
    StartCoroutine(MessageCoroutine(duration, c));
}

engine::Routine MessageHandler::MessageCoroutine(float duration, engine::Color c) {
    float t = 0;
    // At 0.1 s a frame t runs 0.3, 0.6, 0.9, 1.2, so it can end above 1.
    do {
        t += engine::Time::deltaTime() * kFadeSpeed;
        Paint(c, t);
        co_await engine::NextFrame{};
    } while (t < 1);
    co_await engine::Seconds{duration};
    while (t > 0) {
        t -= engine::Time::deltaTime() * kFadeSpeed;
        Paint(c, t);
        co_await engine::NextFrame{};
    }
    if (messageText) messageText->color = engine::Color(1, 1, 1, 0);
    if (backgroundImage) backgroundImage->color = engine::Color::Clear();
    // Until this runs, ShowMessage refuses the same text; afterwards it may appear again.
    prevText.clear();
}

void MessageHandler::Paint(engine::Color c, float t) {
    if (messageText) messageText->color = engine::Color(c.r, c.g, c.b, t);
    if (backgroundImage) backgroundImage->color = engine::Color(0, 0, 0, t / kBackdropDivisor);
}
