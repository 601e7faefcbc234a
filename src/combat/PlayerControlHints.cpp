#include "combat/PlayerControlHints.hpp"

#include "engine/input/Gamepad.hpp"
#include "engine/ui/Text.hpp"
#include "world/LiveLabel.hpp"

void PlayerControlHints::Start() { Show(engine::Gamepad::inUse()); }

void PlayerControlHints::Update() {
    bool pad = engine::Gamepad::inUse();
    if (pad != padShown_) Show(pad);
}

// A label that names keys makes its keyboard text itself, from the keys as
// bound at the time it is shown; it rests while the pad's text is up, which
// a change of the settings would otherwise overwrite.
void PlayerControlHints::Show(bool pad) {
    padShown_ = pad;
    for (const Hint& hint : hints) {
        if (!hint.label) continue;
        LiveLabel* live = hint.label->GetComponent<LiveLabel>();
        if (live) live->SetEnabled(!pad);
        if (pad)
            hint.label->text = hint.padText;
        else if (live)
            live->Remake();
        else
            hint.label->text = hint.keyboardText;
    }
}
