#pragma once
// The castle's hit points on the heads-up display at all times: a bar with
// its figure. Below a third it turns urgent: red, pulsing, a horn once as it
// crosses the line and a thud at each blow after that, so a castle under
// attack off-screen is heard as well as seen.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CastleHealthBar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> fill;
    engine::Ref<engine::ui::Text> figure;

    static constexpr float kUrgentShare = 1.0f / 3.0f;
    static constexpr engine::Color kCalmFill = engine::Color::Hex(0x4fbf5a);
    static constexpr engine::Color kUrgentFill = engine::Color::Hex(0xe0302a);
    static constexpr float kPulsesPerSecond = 2;
    static constexpr float kSecondsBetweenThuds = 0.5f;
    static constexpr const char* kNoCastleText = "Castle: not built";

    void LateUpdate() override;

    // Whether the castle's hit points call for the urgent look.
    static bool Urgent(float health, float maxHealth);
    bool urgent() const { return urgent_; }

private:
    void Show(float health, float maxHealth);
    void ShowFigure(float health, float maxHealth);
    void Sound(float health, bool urgent);

    bool urgent_ = false;
    float fullHealth_ = 1;
    float heard_ = -1;  // the hit points at the last frame, to hear a blow
    double lastThud_ = -1;
    bool shownFigures_ = false;  // the text shows the two figures below
    float shownHealth_ = 0;
    float shownMax_ = 0;
};
