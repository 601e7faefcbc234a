#pragma once
// The key of each game action, as the player set it on the options screen
// and kept in the preference store ("KEY_<ACTION>", the key names joined by
// ","). Game code asks for actions, never for keys: the queries go through
// engine::Input, so the keyboard gate of a text field covers rebound keys
// too. An action has up to two keys (the walking ones answer to the letter
// and the arrow); a key belongs to one action at most.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.hpp"
#include "rules/BuildingKind.hpp"

enum class GameAction {
    WalkUp, WalkDown, WalkLeft, WalkRight, Pause, Mute, Upgrades,
    Build1, Build2, Build3, Build4, Build5, Build6, Build7, Build8,
};
inline constexpr std::size_t kGameActionCount = static_cast<std::size_t>(GameAction::Build8) + 1;

class KeyBindings {
public:
    static constexpr int kSlots = 2;
    static constexpr const char* kKeyPrefix = "KEY_";
    using Keys = std::array<std::optional<engine::Key>, kSlots>;

    // "Walk up", "Build 3".
    static std::string_view Label(GameAction action);
    // The store's key of an action ("KEY_WALK_UP").
    static std::string StoreKey(GameAction action);
    // The action that picks a kind up from the build menu (Build n for the
    // kind whose quick digit is n).
    static GameAction QuickAction(rules::BuildingType type);

    static Keys KeysOf(GameAction action);
    static Keys DefaultKeysOf(GameAction action);
    // The action still has its default keys.
    static bool IsDefault(GameAction action) { return KeysOf(action) == DefaultKeysOf(action); }
    // "W / Up", "Esc"; "none" without a key.
    static std::string KeysText(GameAction action);
    // The walking keys for a sentence: "WASD or the arrow keys" while they
    // are the defaults, else each direction's keys ("I / Up, A / Left, ...").
    static std::string WalkKeysText();

    // The action's key went down in this frame / is held; never while the
    // action is refused: the options screen up, the world waiting for a
    // payment, the game paused or over.
    static bool Pressed(GameAction action);
    static bool Held(GameAction action);
    // Whether the action is refused now; a pad button that stands for it asks too.
    static bool Refused(GameAction action);

    // Puts `key` in the action's slot and keeps it. A key that belongs to
    // another action (or the action's other slot) is refused and the holder
    // returned; the bindings stay as they were.
    struct Holder {
        GameAction action;
        int slot;
    };
    static std::optional<Holder> Rebind(GameAction action, int slot, engine::Key key);
    static void ResetToDefaults();
    // Reads the store afresh (at start, and after it was opened anew).
    // Names it does not know and keys already taken leave a slot empty.
    static void Load();

    // While the options screen is up no action fires.
    static void SetSuspended(bool suspended);
};
