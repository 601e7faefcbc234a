// What making the game's sounds costs at start-up: every effect and the
// music loop, against the same number of samples of one plain sine (the
// cheapest tone there is), so the ratio shows what the envelopes, glides,
// noise filters and mixing add.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/Synth.hpp"
#include "world/GameSounds.hpp"

namespace {

std::size_t BankSamples() {
    std::size_t total = GameSounds::Music().size();
    for (int i = 0; i < GameSounds::kSoundCount; ++i) total += GameSounds::Clip(static_cast<GameSound>(i)).size();
    return total;
}

void BM_SynthesiseTheBank(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < GameSounds::kSoundCount; ++i)
            benchmark::DoNotOptimize(GameSounds::Synthesise(static_cast<GameSound>(i)));
        benchmark::DoNotOptimize(GameSounds::SynthesiseMusic());
    }
    state.counters["samples"] = static_cast<double>(BankSamples());
}
BENCHMARK(BM_SynthesiseTheBank)->Unit(benchmark::kMillisecond);

void BM_PlainSineOfTheSameLength(benchmark::State& state) {
    const std::size_t count = BankSamples();
    constexpr float kStep = 2 * std::numbers::pi_v<float> * 440 / engine::Synth::kSampleRate;
    for (auto _ : state) {
        std::vector<std::int16_t> out(count);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>(std::lround(8000 * std::sin(kStep * static_cast<float>(i % 22050))));
        benchmark::DoNotOptimize(out);
    }
    state.counters["samples"] = static_cast<double>(count);
}
BENCHMARK(BM_PlainSineOfTheSameLength)->Unit(benchmark::kMillisecond);

}  // namespace
