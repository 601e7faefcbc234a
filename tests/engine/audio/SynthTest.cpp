/*
 * Renders tones to 16-bit samples and checks the result by its numbers, with no sound device. The
 * parameterised suite puts several recipes through the same checks on peak and edges, while the
 * separate tests cover placement in time, silence and repeatability. Positions are worked out from
 * Synth::kSampleRate, so the expectations follow a change of rate.
 */
#include "engine/audio/Synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kFullScale = 32767;
// One hundredth of full scale, which is 327 after integer division.
constexpr int kNearZero = kFullScale / 100;

struct ClipCase {
    std::string name;
    std::vector<Tone> tones;
    float peak;
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

int Loudest(const std::vector<std::int16_t>& clip) {
    int loudest = 0;
    // Widening to int first matters for -32768, whose magnitude does not fit in 16 bits. An empty
    // clip gives 0.
    for (std::int16_t s : clip) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

class SynthClipTest : public ::testing::TestWithParam<ClipCase> {};

// Bounded, normalised to the asked peak, and silent at both ends: a clip
// that starts or stops away from zero clicks every time it plays.
TEST_P(SynthClipTest, ReachesItsPeakAndStartsAndEndsAtSilence) {
    const ClipCase& c = GetParam();
    std::vector<std::int16_t> clip = Synth::Render(c.tones, c.peak);
    // Guards the front, back and edge reads below against an empty or very short clip.
    ASSERT_GT(clip.size(), 100u);
    // The tolerance of one step absorbs rounding: a peak of 0.5 asks for 16383.5, which no integer
    // sample can hold.
    EXPECT_NEAR(Loudest(clip), c.peak * kFullScale, 1);
    EXPECT_LE(std::abs(clip.front()), kNearZero);
    EXPECT_LE(std::abs(clip.back()), kNearZero);
    // The first and last half millisecond stay well under the peak: the
    // level ramps instead of stepping.
    constexpr std::size_t kEdge = Synth::kSampleRate / 2000;
    double head = 0, tail = 0;
    for (std::size_t i = 0; i < kEdge; ++i) {
        head += std::abs(clip[i]);
        // Counts backwards from the last sample, so both edges are measured from the outside in.
        tail += std::abs(clip[clip.size() - 1 - i]);
    }
    // The mean over the edge is used because single samples swing with the wave. For a peak of 0.5
    // the limit is about 4096.
    EXPECT_LE(head / kEdge, 0.25 * c.peak * kFullScale);
    EXPECT_LE(tail / kEdge, 0.25 * c.peak * kFullScale);
}

// The start time is left at the Tone's default; the placement test sets it afterwards.
Tone Make(Waveform wave, float hz, float endHz, float length, float attack, float release, float decay = 0) {
    Tone t;
    t.wave = wave;
    t.startHz = hz;
    t.endHz = endHz;
    t.length = length;
    t.attack = attack;
    t.release = release;
    t.decay = decay;
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthClipTest,
    ::testing::Values(
        ClipCase{"HeldSine", {Make(Waveform::Sine, 440, 440, 0.2f, 0.01f, 0.05f)}, 0.5f},
        ClipCase{"GlidingTriangle", {Make(Waveform::Triangle, 200, 800, 0.3f, 0.005f, 0.1f)}, 0.25f},
        ClipCase{"DecayingNoise", {Make(Waveform::Noise, 4000, 300, 0.25f, 0.002f, 0.05f, 12)}, 0.3f},
        // A recipe that asks for hard edges still gets the shortest ramp.
        ClipCase{"HardEdges", {Make(Waveform::Triangle, 3000, 3000, 0.1f, 0, 0)}, 1.0f},
        ClipCase{"OverlappingTones",
                 {Make(Waveform::Sine, 110, 55, 0.4f, 0.005f, 0.2f, 6),
                  Make(Waveform::Noise, 2000, 200, 0.2f, 0.001f, 0.1f, 10),
                  Make(Waveform::Triangle, 660, 660, 0.15f, 0.01f, 0.05f)},
                 0.2f}),
    [](const ::testing::TestParamInfo<ClipCase>& p) { return p.param.name; });

TEST(SynthTest, PlacesTonesInTimeAndPadsToTheAskedLength) {
    Tone late = Make(Waveform::Sine, 440, 440, 0.1f, 0.01f, 0.01f);
    late.at = 0.2f;
    // The tone covers 0.2 s to 0.3 s of a clip that is asked to last one second, so there must be
    // silence on both sides of it.
    std::vector<std::int16_t> clip = Synth::Render({&late, 1}, 0.5f, 1.0f);
    ASSERT_EQ(clip.size(), static_cast<std::size_t>(Synth::kSampleRate));
    auto first = std::find_if(clip.begin(), clip.end(), [](std::int16_t s) { return s != 0; }) - clip.begin();
    // Searching from the end counts the trailing zeros. Taking that count from the size gives the
    // position just past the last sound, which should be 0.3 s.
    auto last = std::find_if(clip.rbegin(), clip.rend(), [](std::int16_t s) { return s != 0; }) - clip.rbegin();
    // Two samples of slack allow for the ramp and the wave itself being zero at the edges.
    EXPECT_NEAR(static_cast<double>(first), 0.2 * Synth::kSampleRate, 2);
    EXPECT_NEAR(static_cast<double>(clip.size() - static_cast<std::size_t>(last)), 0.3 * Synth::kSampleRate, 2);
}

TEST(SynthTest, NothingToPlayGivesSilence) {
    Tone broken = Make(Waveform::Sine, 0, 440, 0.1f, 0.01f, 0.01f);  // no pitch to start from
    std::vector<std::int16_t> clip = Synth::Render({&broken, 1}, 0.5f, 0.1f);
    // A tone that cannot sound still leaves a clip of the asked length, filled with zeros. With no
    // tones and no length the clip is empty.
    EXPECT_EQ(clip.size(), static_cast<std::size_t>(Synth::kSampleRate / 10));
    EXPECT_EQ(Loudest(clip), 0);
    EXPECT_TRUE(Synth::Render({}, 0.5f).empty());
}

// The same recipe always makes the same clip, noise included.
TEST(SynthTest, NoiseIsTheSameEveryTime) {
    Tone hiss = Make(Waveform::Noise, 3000, 3000, 0.1f, 0.01f, 0.01f);
    // Two separate renders are compared sample by sample, so noise that carried on from the
    // previous call would fail here.
    EXPECT_EQ(Synth::Render({&hiss, 1}, 0.3f), Synth::Render({&hiss, 1}, 0.3f));
}

}  // namespace
}  // namespace engine
