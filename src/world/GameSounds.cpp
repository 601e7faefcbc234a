#include "world/GameSounds.hpp"

#include <cmath>
#include <functional>

#include "engine/audio/Synth.hpp"
#include "engine/core/Loop.hpp"
#include "world/KeyBindings.hpp"

namespace {

using engine::Tone;
using engine::Waveform;
using Samples = std::vector<std::int16_t>;

// Effects stay well under full scale: many of them overlap during a night,
// and they sit over the music rather than on top of it.
constexpr float kSoftPeak = 0.16f;
constexpr float kPeak = 0.22f;
constexpr float kLoudPeak = 0.28f;
constexpr float kMusicPeak = 0.09f;
constexpr float kMusicSeconds = 8;

struct Shape {
    float attack;
    float release;
    float decay = 0;
};

Tone Note(Waveform wave, float at, float length, float hz, float endHz, float gain, Shape shape) {
    Tone t;
    t.wave = wave;
    t.at = at;
    t.length = length;
    t.startHz = hz;
    t.endHz = endHz;
    t.gain = gain;
    t.attack = shape.attack;
    t.release = shape.release;
    t.decay = shape.decay;
    return t;
}

// Pitches of the notes the jingles and the music use.
constexpr float kA2 = 110, kC3 = 130.81f, kE3 = 164.81f, kF2 = 87.31f, kG2 = 98, kD3 = 146.83f, kG3 = 196, kA3 = 220, kC4 = 261.63f,
                kEb4 = 311.13f, kE4 = 329.63f, kG4 = 392, kA4 = 440, kB4 = 493.88f, kC5 = 523.25f, kD5 = 587.33f,
                kE5 = 659.26f, kG5 = 783.99f, kC6 = 1046.5f;

// A tuneful note: a triangle with a sine an octave below for body.
void Chime(std::vector<Tone>& tones, float at, float length, float hz, float gain, Shape shape) {
    tones.push_back(Note(Waveform::Triangle, at, length, hz, hz, gain, shape));
    tones.push_back(Note(Waveform::Sine, at, length, hz / 2, hz / 2, gain * 0.6f, shape));
}

Samples Place() {
    std::vector<Tone> t{Note(Waveform::Sine, 0, 0.16f, 160, 90, 1, {0.002f, 0.1f, 18}),
                        Note(Waveform::Noise, 0, 0.05f, 1800, 600, 0.35f, {0.001f, 0.03f, 40})};
    Chime(t, 0.03f, 0.14f, kC5, 0.25f, {0.005f, 0.09f, 10});
    return engine::Synth::Render(t, kPeak);
}

Samples Refusal() {
    std::vector<Tone> t;
    Chime(t, 0, 0.11f, kE4, 1, {0.005f, 0.05f});
    Chime(t, 0.12f, 0.14f, kC4, 1, {0.005f, 0.07f});
    return engine::Synth::Render(t, kPeak);
}

Samples BallistaShot() {
    std::vector<Tone> t{Note(Waveform::Triangle, 0, 0.14f, 190, 150, 1, {0.002f, 0.08f, 20}),
                        Note(Waveform::Noise, 0, 0.12f, 5000, 1500, 0.5f, {0.01f, 0.08f})};
    return engine::Synth::Render(t, kSoftPeak);
}

Samples CannonShot() {
    std::vector<Tone> t{Note(Waveform::Sine, 0, 0.4f, 110, 40, 1, {0.002f, 0.25f, 7}),
                        Note(Waveform::Noise, 0, 0.3f, 2500, 150, 0.8f, {0.001f, 0.2f, 9})};
    return engine::Synth::Render(t, kLoudPeak);
}

Samples WizardBeam() {
    Shape swell{0.03f, 0.15f};
    std::vector<Tone> t{Note(Waveform::Sine, 0, 0.3f, 880, 1320, 0.6f, swell),
                        Note(Waveform::Sine, 0, 0.3f, 886, 1328, 0.5f, swell),  // beats against the first: a shimmer
                        Note(Waveform::Triangle, 0, 0.3f, 440, 660, 0.3f, swell)};
    return engine::Synth::Render(t, kSoftPeak);
}

// Fired several times a second while the player holds the trigger: short,
// soft and high, so it stays out of the towers' way.
Samples GunShot() {
    std::vector<Tone> t{Note(Waveform::Triangle, 0, 0.08f, 900, 300, 1, {0.001f, 0.05f, 25}),
                        Note(Waveform::Noise, 0, 0.04f, 6000, 2500, 0.4f, {0.001f, 0.03f})};
    return engine::Synth::Render(t, kSoftPeak * 0.8f);
}

Samples Hit() {
    std::vector<Tone> t{Note(Waveform::Noise, 0, 0.07f, 3000, 800, 1, {0.001f, 0.05f, 30}),
                        Note(Waveform::Sine, 0, 0.06f, 240, 140, 0.5f, {0.001f, 0.04f})};
    return engine::Synth::Render(t, kSoftPeak);
}

Samples EnemyDeath() {
    std::vector<Tone> t{Note(Waveform::Triangle, 0, 0.35f, 420, 80, 0.8f, {0.005f, 0.2f, 5}),
                        Note(Waveform::Noise, 0, 0.25f, 1200, 200, 0.5f, {0.005f, 0.15f, 8})};
    return engine::Synth::Render(t, kSoftPeak);
}

// Night falls: a slow minor arpeggio going down over a low drone.
Samples Dusk() {
    std::vector<Tone> t{Note(Waveform::Sine, 0, 1.6f, kA2, kA2, 0.4f, {0.3f, 0.8f})};
    float at = 0;
    for (float hz : {kA4, kE4, kC4, kA3}) {
        t.push_back(Note(Waveform::Sine, at, 0.7f, hz, hz, 0.8f, {0.03f, 0.5f, 1.5f}));
        at += 0.3f;
    }
    return engine::Synth::Render(t, kPeak);
}

// Day breaks: a bright major arpeggio going up.
Samples Dawn() {
    std::vector<Tone> t;
    float at = 0;
    for (float hz : {kC5, kE5, kG5, kC6}) {
        Chime(t, at, 0.8f, hz, 0.6f, {0.01f, 0.5f, 2});
        at += 0.15f;
    }
    return engine::Synth::Render(t, kPeak);
}

Samples NightWon() {
    std::vector<Tone> t;
    Shape shortNote{0.005f, 0.06f};
    Chime(t, 0, 0.14f, kG4, 0.7f, shortNote);
    Chime(t, 0.15f, 0.14f, kC5, 0.7f, shortNote);
    Chime(t, 0.3f, 0.14f, kE5, 0.7f, shortNote);
    Chime(t, 0.45f, 0.9f, kG5, 0.8f, {0.005f, 0.6f, 1.5f});
    return engine::Synth::Render(t, kLoudPeak);
}

Samples GameOver() {
    std::vector<Tone> t;
    Chime(t, 0, 0.5f, kG4, 0.7f, {0.01f, 0.3f, 1});
    Chime(t, 0.45f, 0.5f, kEb4, 0.7f, {0.01f, 0.3f, 1});
    Chime(t, 0.9f, 0.5f, kC4, 0.7f, {0.01f, 0.3f, 1});
    t.push_back(Note(Waveform::Triangle, 1.35f, 0.85f, kC3, kC3 * 0.94f, 0.8f, {0.02f, 0.6f, 1}));
    t.push_back(Note(Waveform::Sine, 1.35f, 0.85f, kC3 / 2, kC3 / 2, 0.6f, {0.02f, 0.6f, 1}));
    return engine::Synth::Render(t, kLoudPeak);
}

using Recipe = Samples (*)();
constexpr std::array<Recipe, GameSounds::kSoundCount> kRecipes{
    Place, Refusal, BallistaShot, CannonShot, WizardBeam, GunShot, Hit, EnemyDeath, Dusk, Dawn, NightWon, GameOver};

engine::AudioSystem& Audio() { return engine::Loop::Current().GetSystem<engine::AudioSystem>(); }

}  // namespace

void GameSounds::Awake() {
    SceneInstance::Awake();
    engine::AudioSystem& audio = Audio();
    // Made when the sound device opens: a run without one never synthesises.
    for (int i = 0; i < kSoundCount; ++i)
        ids_[static_cast<std::size_t>(i)] = audio.Add([i] { return Clip(static_cast<GameSound>(i)); });
    audio.PlayLoop(audio.Add([] { return Music(); }));
}

void GameSounds::Update() {
    if (KeyBindings::Pressed(GameAction::Mute)) ToggleMute();
}

void GameSounds::Play(GameSound sound) {
    if (instance) Audio().Play(instance->ids_[static_cast<std::size_t>(sound)]);
}

bool GameSounds::IsPlaying(GameSound sound) {
    return instance && Audio().IsPlaying(instance->ids_[static_cast<std::size_t>(sound)]);
}

void GameSounds::ToggleMute() {
    engine::AudioSystem& audio = Audio();
    audio.SetMuted(!audio.muted());
}

void GameSounds::StepVolume(int steps) {
    engine::AudioSystem& audio = Audio();
    // Rounded to whole steps, so that ten presses up and ten down land back
    // where they started and the label shows whole tens.
    float level = std::round(audio.volume() / kVolumeStep) + static_cast<float>(steps);
    audio.SetVolume(level * kVolumeStep);
}

const Samples& GameSounds::Clip(GameSound sound) {
    static const std::array<Samples, kSoundCount> bank = [] {
        std::array<Samples, kSoundCount> made;
        for (int i = 0; i < kSoundCount; ++i) made[static_cast<std::size_t>(i)] = Synthesise(static_cast<GameSound>(i));
        return made;
    }();
    return bank[static_cast<std::size_t>(sound)];
}

const Samples& GameSounds::Music() {
    static const Samples music = SynthesiseMusic();
    return music;
}

Samples GameSounds::Synthesise(GameSound sound) { return kRecipes[static_cast<std::size_t>(sound)](); }

// A slow pad under a sparse tune, A minor, F, C, G, two seconds each. Every
// note ends inside the loop, so the loop joins without a seam.
Samples GameSounds::SynthesiseMusic() {
    struct Chord {
        float root, fifth;
        std::array<float, 2> tune;
    };
    constexpr std::array<Chord, 4> kChords{{{kA2, kE3, {kC5, kE5}},
                                            {kF2, kC3, {kA4, kC5}},
                                            {kC3, kG3, {kG4, kE5}},
                                            {kG2, kD3, {kB4, kD5}}}};
    constexpr float kBar = kMusicSeconds / kChords.size();
    std::vector<Tone> t;
    float at = 0;
    for (const Chord& chord : kChords) {
        Shape pad{0.5f, 0.8f};
        t.push_back(Note(Waveform::Sine, at, kBar, chord.root, chord.root, 1, pad));
        t.push_back(Note(Waveform::Triangle, at, kBar, chord.fifth, chord.fifth, 0.35f, pad));
        for (std::size_t i = 0; i < chord.tune.size(); ++i)
            t.push_back(Note(Waveform::Triangle, at + 0.25f + kBar / 2 * static_cast<float>(i), 0.6f, chord.tune[i],
                             chord.tune[i], 0.3f, {0.01f, 0.45f, 3}));
        at += kBar;
    }
    return engine::Synth::Render(t, kMusicPeak, kMusicSeconds);
}
