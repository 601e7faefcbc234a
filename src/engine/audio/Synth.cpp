#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A fixed sequence, so the same recipe always gives the same clip.
class NoiseSource {
public:
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1;
    }

private:
    std::uint32_t state_ = 0x9e3779b9u;
};

std::size_t Samples(float seconds) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(Synth::kSampleRate));
}

// Even a recipe that asks for a hard edge gets this much ramp: a step from
// silence to full level is an audible click.
const std::size_t kShortestRamp = Samples(0.001f);

// Smooth (raised-cosine) ramps at both ends, the exponential fall between.
class Envelope {
public:
    Envelope(const Tone& tone, std::size_t count)
        : count_(count),
          attack_(std::min(std::max(Samples(tone.attack), kShortestRamp), count / 2)),
          release_(std::min(std::max(Samples(tone.release), kShortestRamp), count - attack_)),
          fall_(std::exp(-tone.decay / static_cast<float>(Synth::kSampleRate))) {}

    // The level at sample i; called for i = 0, 1, 2, ... in order.
    float Next(std::size_t i) {
        float level = held_;
        held_ *= fall_;
        if (i < attack_) level *= Ramp(i + 1, attack_ + 1);
        std::size_t left = count_ - 1 - i;
        if (left < release_) level *= Ramp(left, release_);
        return level;
    }

private:
    static float Ramp(std::size_t step, std::size_t steps) {
        float x = static_cast<float>(step) / static_cast<float>(steps);
        return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
    }

    std::size_t count_, attack_, release_;
    float fall_;
    float held_ = 1;
};

class Oscillator {
public:
    Oscillator(const Tone& tone, std::size_t count)
        : wave_(tone.wave),
          hz_(tone.startHz),
          glide_(count > 1 ? std::pow(tone.endHz / tone.startHz, 1.0f / static_cast<float>(count - 1)) : 1),
          phase_(tone.wave == Waveform::Triangle ? 0.25f : 0) {}  // both waves start at zero

    float Next() {
        float step = hz_ / static_cast<float>(Synth::kSampleRate);
        hz_ *= glide_;
        if (wave_ == Waveform::Noise) return LowPassed(step);
        phase_ += step;
        phase_ -= std::floor(phase_);
        if (wave_ == Waveform::Triangle) return 4 * std::abs(phase_ - 0.5f) - 1;
        return std::sin(kTwoPi * phase_);
    }

private:
    // One-pole low-pass of white noise, corner at the current pitch. The
    // gain makes up for the power the filter takes out, so a dull rumble and
    // a bright hiss of the same gain sound about equally loud.
    float LowPassed(float step) {
        float w = kTwoPi * std::min(step, 0.45f);
        float a = w / (1 + w);
        filtered_ += a * (noise_.Next() - filtered_);
        return filtered_ * std::sqrt(2 / a);
    }

    Waveform wave_;
    float hz_;
    float glide_;
    float phase_;
    float filtered_ = 0;
    NoiseSource noise_;
};

void Add(const Tone& tone, std::vector<float>& mix) {
    std::size_t first = Samples(tone.at);
    std::size_t count = Samples(tone.length);
    if (count == 0 || tone.startHz <= 0 || tone.endHz <= 0) return;
    if (mix.size() < first + count) mix.resize(first + count, 0.0f);
    Envelope envelope(tone, count);
    Oscillator oscillator(tone, count);
    for (std::size_t i = 0; i < count; ++i) mix[first + i] += tone.gain * envelope.Next(i) * oscillator.Next();
}

}  // namespace

std::vector<std::int16_t> Synth::Render(std::span<const Tone> tones, float peak, float minSeconds) {
    std::vector<float> mix(Samples(minSeconds), 0.0f);
    for (const Tone& tone : tones) Add(tone, mix);
    float loudest = 0;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    float scale = loudest > 0 ? std::clamp(peak, 0.0f, 1.0f) * 32767 / loudest : 0;
    std::vector<std::int16_t> out(mix.size());
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [scale](float s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
    return out;
}

}  // namespace engine
