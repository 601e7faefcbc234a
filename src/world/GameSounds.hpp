#pragma once
// The game's sound effects and music, made from a few tones each when the
// sound device opens (no sound files ship with the game). Game code plays an effect with one
// line, GameSounds::Play(GameSound::CannonShot); nothing sounds when the
// object is missing (a test scene) or there is no sound device. The mute
// action's key (M unless rebound) toggles mute, except while a text field has
// the keyboard.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneInstance.hpp"

enum class GameSound {
    Place,
    Refusal,
    BallistaShot,
    CannonShot,
    WizardBeam,
    GunShot,  // the player's gun
    Hit,
    EnemyDeath,
    Dusk,
    Dawn,
    NightWon,
    GameOver,
};

class GameSounds : public engine::SceneInstance<GameSounds> {
public:
    static constexpr int kSoundCount = static_cast<int>(GameSound::GameOver) + 1;
    static constexpr float kVolumeStep = 0.1f;

    // Hands every clip to the audio system and starts the music.
    void Awake() override;
    void Update() override;

    static void Play(GameSound sound);
    static bool IsPlaying(GameSound sound);
    static void ToggleMute();
    // Steps the volume by `steps` times kVolumeStep, within 0..1.
    static void StepVolume(int steps);

    // The clips, made once per run and then shared.
    static const std::vector<std::int16_t>& Clip(GameSound sound);
    static const std::vector<std::int16_t>& Music();
    // Makes a clip afresh (what Clip caches).
    static std::vector<std::int16_t> Synthesise(GameSound sound);
    static std::vector<std::int16_t> SynthesiseMusic();

private:
    std::array<engine::SoundId, kSoundCount> ids_{};
};
