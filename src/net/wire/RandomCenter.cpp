/*
 * Passes draws on to the engine's generator and holds no random state of its own, so InitState
 * affects everything that draws from that generator. GetRandomList builds its distinct values on
 * GetIntRange.
 */
#include "net/wire/RandomCenter.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"

void RandomCenter::InitState(unsigned int seed) { engine::Random::InitState(seed); }

float RandomCenter::GetRandom() { return engine::Random::value(); }

float RandomCenter::GetFloatRange(float min, float max) { return engine::Random::Range(min, max); }

int RandomCenter::GetIntRange(int min, int max) { return engine::Random::Range(min, max); }

std::vector<int> RandomCenter::GetRandomList(int min, int max, int count) {
    std::vector<int> list;
    // Widened first, since max - min can overflow an int.
    long long span = static_cast<long long>(max) - min;
    if (span > count) {
        // Repeats are thrown away and drawn again. The cap on draws ends the loop in any case, so
        // the list can come out shorter than count.
        for (int draws = 0; draws < 100000 && static_cast<int>(list.size()) < count; ++draws) {
            int v = GetIntRange(min, max);
            if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
        }
    } else if (max > min) {
        for (int v = min; v < max; ++v) list.push_back(v);
    }
    return list;
}
