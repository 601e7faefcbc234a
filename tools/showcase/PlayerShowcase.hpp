#pragma once
// The player's part of the diagnostic night view: the character walks up to
// the nearest enemy and holds the fire button on it, as a player would, and
// the upgrade window stands open over a great hall with a few levels bought,
// the view shifted so that the window leaves the character in sight.
#include "engine/core/Component.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Math.hpp"

class PlayerShowcase : public engine::Component {
public:
    static constexpr int kEssences = 400;
    static constexpr float kFightingDistance = 3.5f;
    static constexpr float kViewShift = 6;  // units the view moves right of the character

    // Buys the levels and opens the window; the great hall must stand.
    static void OpenUpgrades();

    void Update() override;

private:
    void WalkTowards(engine::Vec2 offset);
    static void Hold(engine::Key key, bool held);

    bool firing_ = false;
};
