/*
 * Every draw comes from one Mersenne Twister, created at first use from a random_device seed.
 * InitState() reseeds it, so later draws depend only on that seed and the calls made since.
 */
#include "engine/core/Random.hpp"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { generator().seed(seed); }

int Random::Range(int min, int max) {
    // Returns without drawing, so Range(3, 3) leaves the sequence where it was.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Draw on a closed interval: the maximum itself can come out.
    std::uint32_t bits = generator()();
    float t = static_cast<float>(bits) / static_cast<float>(std::mt19937::max());
    return min + (max - min) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
