/*
 * Keeps the two labels equal to the audio system's state instead of storing a volume of its own.
 * The buttons only call GameSounds, and the next Update reads the result back, so a change made
 * elsewhere shows as well.
 */
#include "scenes/SoundControl.hpp"

#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Loop.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/HudWidgets.hpp"
#include "world/GameSounds.hpp"

using W = HudWidgets;

namespace {

constexpr engine::Vec2 kStepSize{56, 52};
constexpr engine::Vec2 kLevelSize{76, 52};
constexpr engine::Vec2 kMuteSize{84, 52};

// The button must have a Text below it, because the result is dereferenced unchecked.
engine::ui::Text& LabelOf(engine::ui::Button& button) {
    return *button.gameObject().GetComponentInChildren<engine::ui::Text>();
}

}  // namespace

void SoundControl::Update() {
    const auto& audio = engine::Loop::Current().GetSystem<engine::AudioSystem>();
    if (levelText) levelText->text = LevelLabel(audio.volume(), audio.muted());
    if (muteText) muteText->text = audio.muted() ? "Unmute" : "Mute";
}

std::string SoundControl::LevelLabel(float volume, bool muted) {
    if (muted) return "Muted";
    // Rounds to the nearest percent: 0.456 gives 45.6 and shows as "46%".
    return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%";
}

// Quieter, level and Louder take 56 + 76 + 56 = 188 units from the left; Mute starts at 280 - 84 =
// 196, which leaves a gap of 8.
SoundControl& SoundControl::Build(engine::Transform& panel, float top) {
    auto& row = W::Element(panel, "Sound", W::At(W::kTop, {0, -top}, {280, kStepSize.y}));
    auto& control = row.AddComponent<SoundControl>();
    engine::Transform& t = row.transform();
    W::TextButton(t, "Quieter", W::At(W::kLeft, {0, 0}, kStepSize), "−", W::kButton, [] { GameSounds::StepVolume(-1); },
                  28);
    control.levelText = W::Label(t, "Level", W::At(W::kLeft, {kStepSize.x, 0}, kLevelSize), "", 22);
    W::TextButton(t, "Louder", W::At(W::kLeft, {kStepSize.x + kLevelSize.x, 0}, kStepSize), "+", W::kButton,
                  [] { GameSounds::StepVolume(1); }, 28);
    control.muteText = LabelOf(W::TextButton(t, "Mute", W::At(W::kRight, {0, 0}, kMuteSize), "Mute", W::kButton,
                                             [] { GameSounds::ToggleMute(); }, 20));
    // Fills both labels at once, before the first frame's Update.
    control.Update();
    return control;
}
