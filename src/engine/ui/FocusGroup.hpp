#pragma once
// The keyboard's way through a panel. Placed on the object that is shown and
// hidden with the panel, it names the panel's buttons in their order; while
// it is the top-most focus group shown (by its canvas's sortingOrder, later
// ones winning ties), the event system lets it read the keys: Tab, Down and
// Right move the focus to the next button that can be pressed, Shift+Tab, Up
// and Left to the previous one (both wrap round), Return or Space presses the
// focused one, and Escape presses `back`. A ring around the focused button
// (drawn just beneath it, so it shows as a wide edge) shows it, from the
// moment the panel is shown. Every key it acts on is spent, so the game
// behind the panel never sees it. A group with no buttons listed, on a panel
// that reads its rows' keys itself, leaves every key to that panel and keeps
// them from the panels beneath it. A click on one of its buttons moves the
// focus there too.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Button.hpp"

namespace engine::ui {

class Canvas;

class FocusGroup : public Component {
public:
    std::vector<Ref<Button>> buttons;  // the focus order
    Ref<Button> back;                  // what Escape presses; none: Escape is left to the panel
    Color ringColor = Color::White();
    float ringOutset = 5;  // canvas units beyond the button's edges

    // Whether the arrows across (Left, Right) move the focus too; a panel
    // whose rows step a value with them reads only Tab, Up and Down.
    enum class Arrows { All, UpDownOnly };
    // +1 for Tab (and Down, Right), -1 for Shift+Tab (and Up, Left), 0 when
    // none went down in this frame; the keys read are spent.
    static int AskedStep(Arrows arrows = Arrows::All);
    // Return or Space went down in this frame; spent.
    static bool AskedPress();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The event system's turn, while this group is the top-most one shown.
    void Navigate(GameObject* selected);
    // The root canvas the group's panel is drawn on; null when none.
    Canvas* canvas() const;
    Button* focused() const;
    void Focus(Button* button);
    // The ring around the focused button; null until a button had the focus.
    GameObject* ring() const { return ring_.get(); }

private:
    // The next button after `from` (or before it, for step -1) that can be
    // pressed; null when none can.
    Button* Next(int from, int step) const;
    int IndexOf(const Button* button) const;
    void PutRingOn(const Button& button);

    Ref<Button> focused_;
    Ref<GameObject> ring_;
    Ref<GameObject> lastSelected_;
};

}  // namespace engine::ui
