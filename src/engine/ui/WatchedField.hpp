#pragma once
// A public field of a UI element that the raycast lists would otherwise
// compare on every pointer test (every canvas's render mode, the health
// bars' too; every graphic's raycastTarget), read and written like the plain
// value: setting another value tells the lists when one of them watches it.
#include <cstdint>

namespace engine::ui {

// Rebuilds the raycast lists when the ones of the current generation watch
// what changed (defined with them).
void TellRaycastLists(std::uint64_t watchedAt);

template <class T>
class WatchedField {
public:
    WatchedField(T value) : value_(value) {}
    WatchedField(const WatchedField&) = delete;
    WatchedField& operator=(const WatchedField&) = delete;

    WatchedField& operator=(T value) {
        if (value == value_) return *this;
        value_ = value;
        TellRaycastLists(watchedAt_);
        return *this;
    }

    operator T() const { return value_; }

private:
    friend class RaycastList;

    T value_;
    // The generation of the list that last watched the field, as with
    // RaycastHold.
    mutable std::uint64_t watchedAt_ = 0;
};

}  // namespace engine::ui
