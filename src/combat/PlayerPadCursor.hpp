#pragma once
// The build menu and the upgrade window from a game controller. While the
// pad is the device in use, the point `reach` units in front of the
// character stands in for the pointer (a mark shows it), so a building picked
// up from the menu follows the character's aim: the shoulder buttons pick up
// the previous or next kind of the menu, A drops the building there, B puts
// it back, X opens the upgrade window. While a pad menu (the upgrade window)
// is open, the pointer rests on one of its buttons instead: up and down on the
// pad's cross move it, A presses the button, B the last one (the close). The
// stand-in pointer moves and clicks the engine's mouse, which leaves the pad
// the device in use.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Button;
}

class PlayerPadCursor : public engine::Component {
public:
    float reach = 2.5f;
    engine::Ref<engine::GameObject> cursor;  // the mark at the aim point
    struct Menu {
        engine::Ref<engine::GameObject> window;
        std::vector<engine::Ref<engine::ui::Button>> buttons;  // top to bottom, the close last
    };
    Menu menu;

    void Update() override;

    // The index of the build-menu button picked last (-1 before the first).
    int selected() const { return selected_; }

private:
    bool MenuOpen() const;
    void ChooseInMenu();
    void PointAhead();
    void PickUp(int step);
    static void Click(int button);

    int selected_ = -1;
    std::size_t menuChoice_ = 0;
};
