#pragma once
// The game's one random source for ids, order numbers and nonces; it draws
// from the engine's generator.
#include <vector>

#include "framework/CSingleton.hpp"

class RandomCenter : public CSingleton<RandomCenter> {
public:
    void InitState(unsigned int seed);
    // Published with the seeded generator; this build draws only the integer ranges.
    float GetRandom();                         // 0 to 1, both included
    float GetFloatRange(float min, float max);  // both included
    int GetIntRange(int min, int max);          // max excluded
    // count distinct values from [min, max); all of them in order when the
    // range is not wider than count.
    std::vector<int> GetRandomList(int min, int max, int count);

private:
    friend class CSingleton<RandomCenter>;
    RandomCenter() = default;
};
