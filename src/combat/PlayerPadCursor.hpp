#pragma once
// The game from a game controller. While the pad is the device in use, the
// point `reach` units in front of the character stands in for the pointer (a
// mark shows it), so a building picked up from the menu follows the
// character's aim: the shoulder buttons pick up the previous or next kind of
// the menu, A drops the building there, B puts it back; with nothing picked
// up, A taps the ground aimed at (a building opens its panel). X opens the
// upgrade window, Y presses the action of a first-run panel in sight. While a
// window is open (the pause menu, the end of the game, the upgrade window, a
// building's panel), the pointer rests on one of its buttons instead: up and
// down on the pad's cross move it, A presses the button, B the window's way
// back. The stand-in pointer moves and clicks the engine's mouse, which leaves
// the pad the device in use. It sits beside the scene's managers rather than
// on the character, which is switched off when it dies: the end of the game's
// window is then still worked from the pad.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Button;
}
class StatPanel;

class PlayerPadCursor : public engine::Component {
public:
    float reach = 2.5f;
    engine::Ref<engine::Transform> character;  // whose aim the pointer follows
    engine::Ref<engine::GameObject> cursor;  // the mark at the aim point
    struct Menu {
        engine::Ref<engine::GameObject> window;
        std::vector<engine::Ref<engine::ui::Button>> buttons;  // top to bottom
        engine::Ref<engine::ui::Button> back;                   // what B presses; none: B does nothing
    };
    std::vector<Menu> menus;  // the first one open takes the pad
    std::vector<engine::Ref<engine::ui::Button>> panelActions;  // Y presses the first one in sight

    void Update() override;


private:
    const Menu* OpenMenu();
    const Menu* OpenStatPanel();
    void ChooseInMenu(const Menu& menu);
    void PointAhead();
    void PickUp(int step);
    void PressPanelAction();
    static void Press(const engine::ui::Button& button);
    static void Click(int button);

    int selected_ = -1;
    std::size_t menuChoice_ = 0;
    const engine::GameObject* choosingIn_ = nullptr;  // the window menuChoice_ belongs to
    engine::Ref<StatPanel> statPanel_;               // the building panel statMenu_ was made for
    Menu statMenu_;
};
