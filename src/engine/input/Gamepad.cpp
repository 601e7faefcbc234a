/*
 * Holds the connected controllers and answers questions about the one being played with. The
 * feeding calls only append to a queue in the shared state, and BeginFrame() clears the old button
 * edges and then applies the queue in arrival order, so readings change only there. A deliberate
 * use makes its pad the active one, which the queries look up by id. The code has no locking, so
 * feeding, BeginFrame() and the queries must not run at the same time on different threads.
 */
#include "engine/input/Gamepad.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <vector>

namespace engine {
namespace {

struct PadEvent {
    enum class Kind { Connect, Disconnect, Button, Axis, KeyboardOrMouse };
    Kind kind;
    int id = 0;
    std::size_t control = 0;  // button or axis
    float value = 0;          // axis value, or 1 for a pressed button
};

struct Pad {
    // held lasts across frames, while down and up are edges that BeginFrame() clears. They are
    // kept per pad, so a press that makes a pad active is already visible as down in that same
    // frame.
    std::bitset<kPadButtonCount> held, down, up;
    std::array<float, kPadAxisCount> axes{};
};

struct State {
    std::map<int, Pad> pads;
    std::optional<int> active;  // the pad read by the queries
    bool inUse = false;
    std::vector<PadEvent> queued;
};

// Built on the first call, so it does not depend on the order in which globals of other sources
// are initialised.
State& state() {
    static State s;
    return s;
}

bool IsStickAxis(std::size_t axis) { return axis <= static_cast<std::size_t>(PadAxis::RightY); }

// A use that should give the pad the turn: a press, a stick past its dead
// zone or a trigger past the hold point. Releases and drift do not.
bool IsDeliberate(const PadEvent& e) {
    if (e.kind == PadEvent::Kind::Button) return e.value > 0;
    if (e.kind != PadEvent::Kind::Axis) return false;
    float threshold = IsStickAxis(e.control) ? Gamepad::kStickDeadZone : Gamepad::kTriggerHeld;
    return e.value > threshold || e.value < -threshold;
}

void Use(int id) {
    // The active pad stays remembered when the keyboard or mouse takes the turn, because that only
    // clears inUse.
    state().active = id;
    state().inUse = true;
}

void Unplug(int id) {
    State& s = state();
    s.pads.erase(id);
    if (s.active != id) return;
    // The held buttons of an unplugged pad are simply gone: its Up edges
    // would land on whichever pad takes over.
    s.active = s.pads.empty() ? std::nullopt : std::optional<int>(s.pads.begin()->first);
    if (!s.active) s.inUse = false;
}

void Apply(const PadEvent& e) {
    State& s = state();
    if (e.kind == PadEvent::Kind::KeyboardOrMouse) {
        s.inUse = false;
        return;
    }
    if (e.kind == PadEvent::Kind::Connect) {
        // A repeated Connect for a known id keeps its buttons and axes. The first pad becomes
        // readable at once, but inUse waits for a deliberate use.
        s.pads.try_emplace(e.id);
        if (!s.active) s.active = e.id;
        return;
    }
    if (e.kind == PadEvent::Kind::Disconnect) return Unplug(e.id);
    auto it = s.pads.find(e.id);
    // Input for an id that was never connected, or is already unplugged, is dropped instead of
    // creating a pad.
    if (it == s.pads.end()) return;
    Pad& pad = it->second;
    if (e.kind == PadEvent::Kind::Axis) {
        pad.axes[e.control] = std::clamp(e.value, -1.0f, 1.0f);
    } else if (e.value > 0 && !pad.held[e.control]) {
        // Only a change of the held state sets an edge, so a repeated press gives no second down,
        // though it still counts as a use below.
        pad.held[e.control] = pad.down[e.control] = true;
    } else if (e.value <= 0 && pad.held[e.control]) {
        pad.held[e.control] = false;
        pad.up[e.control] = true;
    }
    if (IsDeliberate(e)) Use(e.id);
}

const Pad* ActivePad() {
    const State& s = state();
    if (!s.active) return nullptr;
    auto it = s.pads.find(*s.active);
    return it == s.pads.end() ? nullptr : &it->second;
}

std::size_t Index(PadButton b) { return static_cast<std::size_t>(b); }
std::size_t Index(PadAxis a) { return static_cast<std::size_t>(a); }

Vec2 Stick(PadAxis x, PadAxis y) {
    Vec2 raw{Gamepad::GetAxis(x), Gamepad::GetAxis(y)};
    float length = raw.Length();
    // Besides cutting the dead zone, this return keeps a zero length out of the division below.
    if (length <= Gamepad::kStickDeadZone) return {};
    // A raw stick of (0.5, 0) gives (0.5 - 0.25) / 0.75, so about (0.33, 0). A corner reading of
    // (1, 1) has length 1.41 and is capped to length 1, about (0.71, 0.71).
    float scaled = std::min(1.0f, (length - Gamepad::kStickDeadZone) / (1 - Gamepad::kStickDeadZone));
    return raw / length * scaled;
}

void Queue(PadEvent e) { state().queued.push_back(e); }

}  // namespace

void Gamepad::BeginFrame() {
    State& s = state();
    // Edges go before the new events are applied; in the other order this frame's presses would be
    // wiped before anyone read them.
    for (auto& [id, pad] : s.pads) {
        pad.down.reset();
        pad.up.reset();
    }
    std::vector<PadEvent> events = std::move(s.queued);
    s.queued.clear();
    for (const PadEvent& e : events) Apply(e);
}

void Gamepad::Reset() { state() = State{}; }

int Gamepad::connectedCount() { return static_cast<int>(state().pads.size()); }
bool Gamepad::inUse() { return state().inUse; }

bool Gamepad::GetButton(PadButton button) {
    const Pad* pad = ActivePad();
    return pad && Index(button) < kPadButtonCount && pad->held[Index(button)];
}
bool Gamepad::GetButtonDown(PadButton button) {
    const Pad* pad = ActivePad();
    return pad && Index(button) < kPadButtonCount && pad->down[Index(button)];
}
bool Gamepad::GetButtonUp(PadButton button) {
    const Pad* pad = ActivePad();
    return pad && Index(button) < kPadButtonCount && pad->up[Index(button)];
}

float Gamepad::GetAxis(PadAxis axis) {
    const Pad* pad = ActivePad();
    return pad && Index(axis) < kPadAxisCount ? pad->axes[Index(axis)] : 0;
}

Vec2 Gamepad::LeftStick() { return Stick(PadAxis::LeftX, PadAxis::LeftY); }
Vec2 Gamepad::RightStick() { return Stick(PadAxis::RightX, PadAxis::RightY); }
bool Gamepad::RightTriggerHeld() { return GetAxis(PadAxis::RightTrigger) >= kTriggerHeld; }

void Gamepad::Connect(int id) { Queue({PadEvent::Kind::Connect, id}); }
void Gamepad::Disconnect(int id) { Queue({PadEvent::Kind::Disconnect, id}); }
void Gamepad::SetButton(int id, PadButton button, bool pressed) {
    // The control index is checked here because Apply() uses it on the bitsets and the axis array
    // without a further check.
    if (Index(button) < kPadButtonCount) Queue({PadEvent::Kind::Button, id, Index(button), pressed ? 1.0f : 0.0f});
}
void Gamepad::SetAxis(int id, PadAxis axis, float value) {
    if (Index(axis) < kPadAxisCount) Queue({PadEvent::Kind::Axis, id, Index(axis), value});
}
void Gamepad::KeyboardOrMouseUsed() { Queue({PadEvent::Kind::KeyboardOrMouse}); }

}  // namespace engine
