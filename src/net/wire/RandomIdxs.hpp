#pragma once
// Draws the indices 0..count-1 in random order, each once.
#include <optional>
#include <vector>

class RandomIdxs {
public:
    std::vector<int> ranIdxs;
    int idxTemp = 0;
    int valueTemp = 0;

    void Reset(int count);
    // Nothing once every index of the last Reset has been drawn.
    std::optional<int> GetValue();
};
