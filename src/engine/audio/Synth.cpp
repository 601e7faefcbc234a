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

// Smooth ramps at both ends (level and slope both start and end at zero),
// the exponential fall between.
class Envelope {
public:
    Envelope(const Tone& tone, std::size_t count)
        : count_(count),
          attack_(std::min(std::max(Samples(tone.attack), kShortestRamp), count / 2)),
          release_(std::min(std::max(Samples(tone.release), kShortestRamp), count - attack_)),
          attackStep_(1.0f / static_cast<float>(attack_ + 1)),
          releaseStep_(1.0f / static_cast<float>(std::max<std::size_t>(release_, 1))),
          fall_(std::exp(-tone.decay / static_cast<float>(Synth::kSampleRate))) {}

    // The level at sample i; called for i = 0, 1, 2, ... in order.
    float Next(std::size_t i) {
        float level = held_;
        held_ *= fall_;
        if (i < attack_) level *= Ramp(static_cast<float>(i + 1) * attackStep_);
        std::size_t left = count_ - 1 - i;
        if (left < release_) level *= Ramp(static_cast<float>(left) * releaseStep_);
        return level;
    }

private:
    static float Ramp(float x) { return x * x * (3 - 2 * x); }

    std::size_t count_, attack_, release_;
    float attackStep_, releaseStep_;
    float fall_;
    float held_ = 1;
};

// sin(2 pi phase) for phase in [0, 1), within 0.1 % of full scale: a parabola
// and one refinement, several times cheaper than std::sin and far below what
// 16-bit samples at this volume can show.
float FastSine(float phase) {
    float t = 2 * phase - 1;  // sin(2 pi phase) = -sin(pi t)
    float y = 4 * t - 4 * t * std::abs(t);
    return -(0.225f * (y * std::abs(y) - y) + y);
}

class Oscillator {
public:
    Oscillator(const Tone& tone, std::size_t count)
        : wave_(tone.wave),
          step_(tone.startHz / static_cast<float>(Synth::kSampleRate)),
          glide_(count > 1 ? std::pow(tone.endHz / tone.startHz, 1.0f / static_cast<float>(count - 1)) : 1),
          phase_(tone.wave == Waveform::Triangle ? 0.25f : 0) {}  // both waves start at zero

    float Next() {
        float step = step_;
        step_ *= glide_;
        if (wave_ == Waveform::Noise) return LowPassed(step);
        phase_ += step;
        if (phase_ >= 1) phase_ -= 1;
        if (wave_ == Waveform::Triangle) return 4 * std::abs(phase_ - 0.5f) - 1;
        return FastSine(phase_);
    }

private:
    // One-pole low-pass of white noise, corner at the current pitch. The
    // gain makes up for the power the filter takes out, so a dull rumble and
    // a bright hiss of the same gain sound about equally loud. The corner
    // glides slowly enough to be recomputed every few samples.
    static constexpr int kCornerInterval = 16;
    float LowPassed(float step) {
        if (untilCorner_-- == 0) {
            untilCorner_ = kCornerInterval - 1;
            float w = kTwoPi * std::min(step, 0.45f);
            coefficient_ = w / (1 + w);
            makeUp_ = std::sqrt(2 / coefficient_);
        }
        filtered_ += coefficient_ * (noise_.Next() - filtered_);
        return filtered_ * makeUp_;
    }

    Waveform wave_;
    float step_;  // cycles per sample
    float glide_;
    float phase_;
    float filtered_ = 0;
    float coefficient_ = 0;
    float makeUp_ = 0;
    int untilCorner_ = 0;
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
                   [scale](float s) { return static_cast<std::int16_t>(s * scale + (s < 0 ? -0.5f : 0.5f)); });
    return out;
}

}  // namespace engine
