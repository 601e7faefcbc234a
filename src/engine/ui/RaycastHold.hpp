#pragma once
// Kept by every UI element that a raycast list may hold by pointer (graphics,
// rect transforms, masks). Bumping the lists' generation for each one made or
// removed rebuilt them for every health bar that came or went on a world
// canvas. Instead a made element waits for the lists' next read, which looks
// where it then stands (its constructor does not know its object yet), and a
// removed one makes them rebuild only when a list holds it.
#include <cstdint>

namespace engine {
class Component;
}  // namespace engine

namespace engine::ui {

class RaycastHold {
public:
    explicit RaycastHold(const Component& element);
    ~RaycastHold();
    RaycastHold(const RaycastHold&) = delete;
    RaycastHold& operator=(const RaycastHold&) = delete;

    // The element was switched off: it matters only if a list holds it.
    void SwitchedOff() const;
    // The element was switched on: one no list holds may still have come
    // into a screen tree with it (a kept template taken back under the
    // screen's UI is neither made nor moved), so it waits for the next read
    // as a made one does.
    void SwitchedOn() const;

private:
    friend class RaycastList;

    const Component& element_;
    // The generation of the list that last held the element: it is held now
    // only while that generation is the current one.
    mutable std::uint64_t heldAt_ = 0;
};

}  // namespace engine::ui
