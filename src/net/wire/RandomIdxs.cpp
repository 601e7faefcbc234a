/*
 * Keeps the indices not yet drawn in a list that Reset fills and GetValue empties one by one.
 */
#include "net/wire/RandomIdxs.hpp"

#include "net/wire/RandomCenter.hpp"

void RandomIdxs::Reset(int count) {
    ranIdxs.clear();
    for (int i = 0; i < count; ++i) ranIdxs.push_back(i);
}

std::optional<int> RandomIdxs::GetValue() {
    if (ranIdxs.empty()) return std::nullopt;
    idxTemp = RandomCenter::Instance().GetIntRange(0, static_cast<int>(ranIdxs.size()));
    valueTemp = ranIdxs[static_cast<std::size_t>(idxTemp)];
    // Removing the index is what stops it from coming up again.
    ranIdxs.erase(ranIdxs.begin() + idxTemp);
    return valueTemp;
}
