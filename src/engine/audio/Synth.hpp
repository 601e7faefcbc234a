#pragma once
// The game's sounds are made here at start-up rather than loaded: a clip is a
// handful of tones, each an oscillator or filtered noise under an envelope,
// mixed into 16-bit mono samples at the rate the sound device is opened with.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Noise };

struct Tone {
    Waveform wave = Waveform::Sine;
    float at = 0;           // start, in seconds from the start of the clip
    float length = 0.1f;    // seconds, attack and release included
    float startHz = 440;    // pitch (for noise: the low-pass corner) at the start,
    float endHz = 440;      // gliding evenly in octaves to this at the end
    float gain = 1;         // level relative to the other tones of the clip
    float attack = 0.005f;  // seconds of rise from silence
    float release = 0.03f;  // seconds of fall back to silence
    float decay = 0;        // exponential fall per second in between (0: held)
};

class Synth {
public:
    static constexpr int kSampleRate = 22050;

    // Mixes the tones into one clip of at least minSeconds and scales it so
    // that its loudest sample is `peak` of full scale (0 to 1). Every tone
    // rises from and falls back to exact silence, so a clip starts and ends
    // at zero and never clicks, and a loop whose tones all end inside it
    // joins seamlessly.
    static std::vector<std::int16_t> Render(std::span<const Tone> tones, float peak, float minSeconds = 0);
};

}  // namespace engine
