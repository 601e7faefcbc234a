#pragma once
// The options screen, over the main menu or the pause panel: the window's
// size and full screen, the interface size, the sound, the damage numbers
// and the key of every action. Each change is kept and applied at once. It works with the mouse
// (its buttons) and with the keyboard: Up and Down (or Tab and Shift+Tab) choose a row,
// Left and Right change its value, Return or Space presses it, Escape closes
// the screen. A key row waits for the next key pressed; Escape there keeps
// the old key, and a key that another action has is refused with a line
// naming it. While the screen is up no game action fires.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/ui/Text.hpp"
#include "world/KeyBindings.hpp"

class OptionsPanel : public engine::SceneInstance<OptionsPanel> {
public:
    // One choosable row part; the scene wires it.
    struct Item {
        engine::Ref<engine::GameObject> marker;  // shown while the keyboard is on it
        std::function<void(int)> step;          // Left and Right; may be empty
        std::function<void()> press;            // Return, Space
    };
    struct KeySlot {
        GameAction action;
        int slot;
        engine::Ref<engine::ui::Text> text;
    };

    engine::Ref<engine::GameObject> screen;  // shown while open
    engine::Ref<engine::ui::Text> windowText, fullScreenText, scaleText, volumeText, muteText, damageText,
        messageText;
    std::vector<KeySlot> keySlots;
    std::vector<Item> items;

    static constexpr const char* kWaitingPrefix = "Press the new key for ";
    static constexpr const char* kRefusedInfix = " is already the key of ";

    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    static bool IsOpen();
    // Waits for the key of the action's slot.
    void BeginRebind(GameAction action, int slot);
    void ResetKeys();
    // The row the keyboard is on.
    int chosen() const { return chosen_; }

private:
    void Navigate();
    void Capture();
    void Choose(int index);
    void Refresh();

    int chosen_ = 0;
    bool waiting_ = false;
    GameAction waitingAction_ = GameAction::WalkUp;
    int waitingSlot_ = 0;
};
