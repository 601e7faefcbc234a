/*
 * Looks actions up in one shared table of key slots, filled from the preference store on first use
 * and written back action by action. Queries pass the refusal check first, then ask the input
 * system about each filled slot. Loading and rebinding both search the present holders before
 * placing a key, which keeps it in a single slot.
 */
#include "world/KeyBindings.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/prefs/Prefs.hpp"
#include "world/GameManager.hpp"

using engine::Input;
using engine::Key;

namespace {

struct ActionFacts {
    std::string_view label;
    std::string_view storeName;
    KeyBindings::Keys defaults;
};

// Rows follow the order of GameAction, since IndexOf uses the enum value as the row: Mute is 5, so
// it reads the sixth row. Default keys must not repeat, because ResetToDefaults copies them
// without asking HolderOf.
constexpr std::array<ActionFacts, kGameActionCount> kActions{{
    {"Walk up", "WALK_UP", {Key::W, Key::Up}},
    {"Walk down", "WALK_DOWN", {Key::S, Key::Down}},
    {"Walk left", "WALK_LEFT", {Key::A, Key::Left}},
    {"Walk right", "WALK_RIGHT", {Key::D, Key::Right}},
    {"Pause", "PAUSE", {Key::Escape, std::nullopt}},
    {"Mute", "MUTE", {Key::M, std::nullopt}},
    {"Upgrades", "UPGRADES", {Key::N, std::nullopt}},
    {"Build 1", "BUILD_1", {Key::Num1, std::nullopt}},
    {"Build 2", "BUILD_2", {Key::Num2, std::nullopt}},
    {"Build 3", "BUILD_3", {Key::Num3, std::nullopt}},
    {"Build 4", "BUILD_4", {Key::Num4, std::nullopt}},
    {"Build 5", "BUILD_5", {Key::Num5, std::nullopt}},
    {"Build 6", "BUILD_6", {Key::Num6, std::nullopt}},
    {"Build 7", "BUILD_7", {Key::Num7, std::nullopt}},
    {"Build 8", "BUILD_8", {Key::Num8, std::nullopt}},
}};

struct State {
    bool loaded = false;
    bool suspended = false;
    std::array<KeyBindings::Keys, kGameActionCount> keys{};
};

State& state() {
    static State s;
    return s;
}

std::size_t IndexOf(GameAction action) { return static_cast<std::size_t>(action); }

// Loads the table on first access; state().keys read directly would be empty until then.
std::array<KeyBindings::Keys, kGameActionCount>& Bound() {
    if (!state().loaded) KeyBindings::Load();
    return state().keys;
}

std::optional<KeyBindings::Holder> HolderOf(Key key) {
    const auto& bound = Bound();
    for (std::size_t a = 0; a < kGameActionCount; ++a) {
        for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
            if (bound[a][slot] == key) return KeyBindings::Holder{static_cast<GameAction>(a), slot};
        }
    }
    return std::nullopt;
}

void Keep(GameAction action) {
    std::string text;
    for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
        // The comma is written even after an empty slot, so a key in the second slot alone is kept
        // as ",Up" and returns to that slot.
        if (slot > 0) text += ',';
        if (auto key = Bound()[IndexOf(action)][slot]) text += engine::KeyName(*key);
    }
    engine::Prefs::SetString(KeyBindings::StoreKey(action), text);
}

// The stored slots of an action; a name the game does not know is none.
KeyBindings::Keys Parse(std::string_view text) {
    KeyBindings::Keys keys{};
    // "W,Up" gives W and leaves "Up"; with no comma left, the whole rest is the name and the loop
    // ends. Names beyond kSlots are ignored.
    for (int slot = 0; slot < KeyBindings::kSlots && !text.empty(); ++slot) {
        const std::size_t comma = text.find(',');
        keys[slot] = engine::KeyNamed(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return keys;
}

}  // namespace

std::string_view KeyBindings::Label(GameAction action) { return kActions[IndexOf(action)].label; }

std::string KeyBindings::StoreKey(GameAction action) {
    return kKeyPrefix + std::string(kActions[IndexOf(action)].storeName);
}

GameAction KeyBindings::QuickAction(rules::BuildingType type) {
    // Relies on Build1 to Build8 being consecutive and on a digit from 1 to 8: digit 3 gives
    // Build1 + 3 - 1, which is Build3.
    return static_cast<GameAction>(static_cast<int>(GameAction::Build1) + rules::KindOf(type).quickDigit - 1);
}

KeyBindings::Keys KeyBindings::KeysOf(GameAction action) { return Bound()[IndexOf(action)]; }

KeyBindings::Keys KeyBindings::DefaultKeysOf(GameAction action) { return kActions[IndexOf(action)].defaults; }

std::string KeyBindings::KeysText(GameAction action) {
    std::string text;
    for (const auto& key : KeysOf(action)) {
        if (!key) continue;
        if (!text.empty()) text += " / ";
        text += engine::KeyName(*key);
    }
    return text.empty() ? "none" : text;
}

std::string KeyBindings::WalkKeysText() {
    constexpr std::array kWalks{GameAction::WalkUp, GameAction::WalkLeft, GameAction::WalkDown, GameAction::WalkRight};
    const bool defaults =
        std::all_of(kWalks.begin(), kWalks.end(), IsDefault);
    if (defaults) return "WASD or the arrow keys";
    std::string text;
    for (GameAction walk : kWalks) text += (text.empty() ? "" : ", ") + KeysText(walk);
    return text;
}

// While the options screen is up no action fires; while the player pays
// (a shop panel holds the world) or once the game is over, only the sound's
// switch does: walking, building, the upgrades and the pause belong to the
// game behind the panel. Paused, the pause's own key (which resumes) and the
// sound's switch do.
bool KeyBindings::Refused(GameAction action) {
    const bool paused = GameManager::Paused() && action != GameAction::Pause && action != GameAction::Mute;
    const bool held = engine::Time::worldWaits() || GameManager::Over();
    // A wait or a finished game outranks the pause: when both hold, Pause itself is refused and
    // only Mute gets through.
    return state().suspended || paused || (held && action != GameAction::Mute);
}

bool KeyBindings::Pressed(GameAction action) {
    if (Refused(action)) return false;
    for (const auto& key : KeysOf(action)) {
        if (key && Input::GetKeyDown(*key)) return true;
    }
    return false;
}

bool KeyBindings::Held(GameAction action) {
    if (Refused(action)) return false;
    for (const auto& key : KeysOf(action)) {
        if (key && Input::GetKey(*key)) return true;
    }
    return false;
}

std::optional<KeyBindings::Holder> KeyBindings::Rebind(GameAction action, int slot, Key key) {
    if (slot < 0 || slot >= kSlots) return std::nullopt;
    // Checked before the write, so a refused key changes neither the table nor the store. The key
    // already in this very slot passes and is stored again.
    if (auto holder = HolderOf(key); holder && (holder->action != action || holder->slot != slot)) return holder;
    Bound()[IndexOf(action)][slot] = key;
    Keep(action);
    return std::nullopt;
}

void KeyBindings::ResetToDefaults() {
    for (std::size_t a = 0; a < kGameActionCount; ++a) {
        Bound()[a] = kActions[a].defaults;
        // With the entry gone, the next Load takes the defaults from kActions.
        engine::Prefs::DeleteKey(StoreKey(static_cast<GameAction>(a)));
    }
}

void KeyBindings::Load() {
    State& s = state();
    // Set before any lookup: HolderOf goes through Bound, which would otherwise call Load again
    // without end.
    s.loaded = true;
    // Every action is emptied first, or HolderOf would still find bindings from the previous load
    // and turn down keys that are now free.
    for (std::size_t a = 0; a < kGameActionCount; ++a) s.keys[a] = {};
    for (std::size_t a = 0; a < kGameActionCount; ++a) {
        const std::string key = StoreKey(static_cast<GameAction>(a));
        const Keys wanted = engine::Prefs::HasKey(key) ? Parse(engine::Prefs::GetString(key)) : kActions[a].defaults;
        for (int slot = 0; slot < kSlots; ++slot) {
            // Earlier actions win: if Walk up is stored as "M", Mute's default M is already taken
            // and that slot stays empty.
            if (wanted[slot] && !HolderOf(*wanted[slot])) s.keys[a][slot] = wanted[slot];
        }
    }
}

void KeyBindings::SetSuspended(bool suspended) { state().suspended = suspended; }
