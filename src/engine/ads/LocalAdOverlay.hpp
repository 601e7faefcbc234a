#pragma once
// The local SDK's full-window advertisement: a dark backdrop that takes every
// pointer hit above the game's UI, a test creative the player can tap, a
// countdown and a close control. It lives in a persistent object so that a
// scene change does not take it down.
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ads {

class LocalAdOverlay : public Component {
public:
    static constexpr int kSortingOrder = 30000;

    Ref<ui::Button> creative;
    Ref<ui::Button> closeButton;
    Ref<ui::Text> countdown;

    static LocalAdOverlay& Create(std::string_view title, std::string_view adUnitId);

    void SetCountdown(std::string text);
    // The close control shows only while the player may close.
    void SetCloseAvailable(bool available);

private:
    void BuildCreative(std::string_view title, std::string_view adUnitId);
    void BuildCountdown();
    void BuildCloseButton();
};

}  // namespace engine::ads
