/*
 * Drives the options screen frame by frame: Update either moves through the rows or, while a
 * rebind is pending, takes the next key, and then Refresh rewrites the labels from the live
 * settings. No setting's value is stored here, so a change made with the mouse shows up the same
 * way. Open and Close pair the screen's visibility with the suspension of the key bindings, and
 * waiting_ with its action and slot links BeginRebind to Capture.
 */
#include "world/OptionsPanel.hpp"

#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Loop.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FocusGroup.hpp"
#include "world/DamageNumbers.hpp"
#include "world/GameOptions.hpp"

using engine::Input;
using engine::Key;

namespace {

// Rounds to the nearest whole percent: 0.996 shows as 100%, where plain truncation would give 99%.
std::string Percent(float fraction) { return std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%"; }

// Refresh runs this each frame, so the text is assigned only when it differs.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

std::string KeyText(GameAction action, int slot) {
    const auto key = KeyBindings::KeysOf(action)[static_cast<std::size_t>(slot)];
    return key ? std::string(engine::KeyName(*key)) : "—";
}

}  // namespace

void OptionsPanel::Update() {
    // IsOpen asks about the registered instance, so a second panel has to be turned away
    // separately.
    if (!IsOpen() || instance.get() != this) return;
    // The branch is chosen before Navigate runs, so the Return that starts a rebind is not
    // captured as the new key in the same update.
    if (waiting_) {
        Capture();
    } else {
        Navigate();
    }
    Refresh();
}

// A panel destroyed while open would otherwise leave the bindings suspended.
void OptionsPanel::OnDestroy() { KeyBindings::SetSuspended(false); }

void OptionsPanel::Open() {
    // Without a screen IsOpen stays false and Update would never reach Escape, so the bindings
    // must not be suspended.
    if (!screen) return;
    screen->SetActive(true);
    waiting_ = false;
    SetText(messageText, "");
    KeyBindings::SetSuspended(true);
    Choose(0);
    Refresh();
}

void OptionsPanel::Close() {
    waiting_ = false;
    if (screen) screen->SetActive(false);
    KeyBindings::SetSuspended(false);
}

bool OptionsPanel::IsOpen() { return instance && instance->screen && instance->screen->activeSelf(); }

void OptionsPanel::BeginRebind(GameAction action, int slot) {
    waiting_ = true;
    waitingAction_ = action;
    waitingSlot_ = slot;
    SetText(messageText, kWaitingPrefix + std::string(KeyBindings::Label(action)) + " (Esc keeps " +
                             KeyText(action, slot) + ")");
}

void OptionsPanel::ResetKeys() {
    KeyBindings::ResetToDefaults();
    waiting_ = false;
    SetText(messageText, "Keys reset to their defaults");
}

// Escape closes the screen here and must not also pause or resume the game
// beneath it, whichever of the two is updated first in the frame.
void OptionsPanel::Navigate() {
    if (Input::GetKeyDown(Key::Escape)) {
        Input::UseKeyDown(Key::Escape);
        Close();
        return;
    }
    const int count = static_cast<int>(items.size());
    if (count == 0) return;
    using engine::ui::FocusGroup;
    // Adding count keeps the remainder from going negative: with 5 rows, step -1 from row 0 gives
    // row 4.
    if (const int step = FocusGroup::AskedStep(FocusGroup::Arrows::UpDownOnly)) Choose((chosen_ + step + count) % count);
    const Item& item = items[static_cast<std::size_t>(chosen_)];
    if (item.step && Input::GetKeyDown(Key::Left)) item.step(-1);
    if (item.step && Input::GetKeyDown(Key::Right)) item.step(1);
    if (FocusGroup::AskedPress() && item.press) item.press();
}

// The key pressed is spent, so that it does not also act where it now belongs.
void OptionsPanel::Capture() {
    // At most one key is taken per update; of several pressed together the lowest index wins.
    for (std::size_t k = 0; k < engine::kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        if (!Input::GetKeyDown(key)) continue;
        Input::UseKeyDown(key);
        waiting_ = false;
        if (key == Key::Escape) {
            SetText(messageText, "");
            return;
        }
        const auto holder = KeyBindings::Rebind(waitingAction_, waitingSlot_, key);
        // A holder comes back when the key was refused, and the line names the action that has it.
        SetText(messageText, holder ? std::string(engine::KeyName(key)) + kRefusedInfix +
                                          std::string(KeyBindings::Label(holder->action))
                                    : "");
        return;
    }
}

void OptionsPanel::Choose(int index) {
    chosen_ = index;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].marker) items[i].marker->SetActive(static_cast<int>(i) == chosen_);
    }
}

void OptionsPanel::Refresh() {
    const WindowChoice window = GameOptions::CurrentWindow();
    SetText(windowText, std::to_string(window.width) + " × " + std::to_string(window.height));
    SetText(fullScreenText, window.fullScreen ? "On" : "Off");
    SetText(scaleText, Percent(engine::ui::Canvas::interfaceScale()));
    const auto& audio = engine::Loop::Current().GetSystem<engine::AudioSystem>();
    SetText(volumeText, Percent(audio.volume()));
    SetText(muteText, audio.muted() ? "Muted" : "On");
    SetText(damageText, DamageNumbers::Shown() ? "On" : "Off");
    for (const KeySlot& slot : keySlots) {
        const bool waited = waiting_ && slot.action == waitingAction_ && slot.slot == waitingSlot_;
        SetText(slot.text, waited ? "…" : KeyText(slot.action, slot.slot));
    }
}
