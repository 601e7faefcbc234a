/*
 * Writes the hint texts at start and afterwards only when the device in use differs from the one
 * last shown, not every frame.
 */
#include "combat/PlayerControlHints.hpp"

#include "engine/input/Gamepad.hpp"
#include "engine/ui/Text.hpp"

void PlayerControlHints::Start() { Show(engine::Gamepad::inUse()); }

void PlayerControlHints::Update() {
    bool pad = engine::Gamepad::inUse();
    if (pad != padShown_) Show(pad);
}

void PlayerControlHints::Show(bool pad) {
    padShown_ = pad;
    for (const Hint& hint : hints)
        if (hint.label) hint.label->text = pad ? hint.padText : hint.keyboardText;
}
