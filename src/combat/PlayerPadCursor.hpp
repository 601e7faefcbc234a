#pragma once
// The build menu and the upgrade window from a game controller. While the
// pad is the device in use, the point `reach` units in front of the
// character stands in for the pointer (a mark shows it), so a building picked
// up from the menu follows the character's aim: the shoulder buttons pick up
// the previous or next kind of the menu, A drops the building there, B puts
// it back, X opens the upgrade window. The stand-in pointer moves and clicks
// the engine's mouse, which leaves the pad the device in use.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class PlayerPadCursor : public engine::Component {
public:
    float reach = 2.5f;
    engine::Ref<engine::GameObject> cursor;  // the mark at the aim point

    void Update() override;

    // The index of the menu button picked last (-1 before the first).
    int selected() const { return selected_; }

private:
    void PointAhead();
    void PickUp(int step);
    static void Click(int button);

    int selected_ = -1;
};
