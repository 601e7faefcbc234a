/*
 * Collects fed input events in a queue and turns them into one frame's state when BeginFrame runs.
 * The feeding functions only append to the shared State; BeginFrame clears what belonged to the
 * last frame, applies the queue in order and carries over touch events that the new frame cannot
 * show. The queries read the result, with the game's key and text queries passing through the
 * focus gate. Taking focus and spending a key press bypass the queue and act at once. The State
 * has no lock, so callers must not feed and read it from different threads at the same time.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <bitset>
#include <vector>

#include "engine/input/Gamepad.hpp"

namespace engine {
namespace {

struct Event {
    enum class Kind {
        KeyPress, KeyRelease, MouseMove, MousePress, MouseRelease, Scroll,
        TouchDown, TouchMove, TouchUp, TouchCancel, Text,
    };
    Kind kind;
    int code = 0;  // key, mouse button or finger
    Vec2 position;
    float amount = 0;
    std::string text;
};

// `held` lasts across frames, while `down` and `up` mark changes within one frame. A held key that
// is released and pressed again between two frames ends up with all three set.
template <std::size_t N>
struct Buttons {
    std::bitset<N> held, down, up;

    void BeginFrame() {
        down.reset();
        up.reset();
    }
    void Press(std::size_t i) {
        if (held[i]) return;  // key repeat while held is not a new press
        held[i] = true;
        down[i] = true;
    }
    void Release(std::size_t i) {
        // A release without a known press, such as one arriving after Reset, must not show up as a
        // change.
        if (!held[i]) return;
        held[i] = false;
        up[i] = true;
    }
};

struct TrackedTouch {
    Touch touch;
    Vec2 previous;  // position at the end of the previous frame
};

struct State {
    Buttons<kKeyCount> keys;
    Buttons<kMouseButtonCount> mouse;
    Vec2 mousePosition;
    float scroll = 0;
    std::vector<TrackedTouch> touches;
    std::string text;
    const void* keyboardHolder = nullptr;
    bool keyboardGated = false;  // held at some point of this frame
    std::vector<Event> queued;
    // Touch events that a frame could not show, kept for the next one: a
    // touch that began this frame cannot also end in it.
    std::vector<Event> carried;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& state() {
    static State s;
    return s;
}

// A negative value turns into a huge unsigned one, so the single comparison rejects both ends.
bool ValidKey(Key key) { return static_cast<std::size_t>(key) < kKeyCount; }

// The game's view of a key: nothing while a text field holds the keyboard.
bool GameSeesKeys() { return !state().keyboardGated; }

// inputString returns a reference, so the gated case needs an empty string that outlives the call.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}
bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }

bool Live(const Touch& touch) { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }

// Also finds a touch that ended in this frame, since those stay listed until the next
// StartTouchFrame. The pointer goes stale as soon as a touch is added or erased.
TrackedTouch* FindTouch(int fingerId) {
    auto& touches = state().touches;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const TrackedTouch& t) { return t.touch.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

// Applies one touch event; false when it belongs to the next frame.
bool ApplyTouch(const Event& e) {
    TrackedTouch* tracked = FindTouch(e.code);
    switch (e.kind) {
        case Event::Kind::TouchDown:
            if (!tracked) {
                state().touches.push_back({{e.code, e.position, {}, TouchPhase::Began}, e.position});
                return true;
            }
            // The finger came down again in the frame its last touch ended. That ending has to be
            // shown first, so the new touch waits until the old entry is erased.
            if (!Live(tracked->touch)) return false;
            tracked->touch.position = e.position;
            return true;
        case Event::Kind::TouchMove:
            // Moves of an unknown or finished finger are dropped, yet count as applied so that
            // they are not carried forever.
            if (tracked && Live(tracked->touch)) tracked->touch.position = e.position;
            return true;
        case Event::Kind::TouchUp:
        case Event::Kind::TouchCancel:
            if (!tracked || !Live(tracked->touch)) return true;
            // For a down and an up in one frame, the up waits; the next StartTouchFrame turns
            // Began into Stationary, and the up can then end the touch.
            if (tracked->touch.phase == TouchPhase::Began) return false;
            // A cancel is queued without a position, so the touch keeps its last one.
            if (e.kind == Event::Kind::TouchUp) tracked->touch.position = e.position;
            tracked->touch.phase = e.kind == Event::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default:
            return true;
    }
}

// Indexes the button sets unchecked; the feeding functions drop invalid keys and buttons before
// they are queued.
void Apply(const Event& e) {
    State& s = state();
    switch (e.kind) {
        case Event::Kind::KeyPress: s.keys.Press(static_cast<std::size_t>(e.code)); break;
        case Event::Kind::KeyRelease: s.keys.Release(static_cast<std::size_t>(e.code)); break;
        case Event::Kind::MouseMove: s.mousePosition = e.position; break;
        case Event::Kind::MousePress: s.mouse.Press(static_cast<std::size_t>(e.code)); break;
        case Event::Kind::MouseRelease: s.mouse.Release(static_cast<std::size_t>(e.code)); break;
        case Event::Kind::Scroll: s.scroll += e.amount; break;
        case Event::Kind::Text: s.text += e.text; break;
        default: break;
    }
}

bool IsTouchEvent(Event::Kind kind) {
    return kind == Event::Kind::TouchDown || kind == Event::Kind::TouchMove || kind == Event::Kind::TouchUp ||
           kind == Event::Kind::TouchCancel;
}

// Has to run before any event of the frame is applied: it drops the touches already shown as
// finished and notes where the others start. Stationary is provisional until FinishTouchFrame
// compares positions.
void StartTouchFrame() {
    auto& touches = state().touches;
    std::erase_if(touches, [](const TrackedTouch& t) { return !Live(t.touch); });
    for (TrackedTouch& t : touches) {
        t.previous = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
    }
}

// Runs after all events, so several moves give one delta: x going 10, 12, 15 yields 5. A finger
// that moved and came back stays Stationary, and an Ended touch keeps its phase but still gets its
// delta.
void FinishTouchFrame() {
    for (TrackedTouch& t : state().touches) {
        // A new touch has no previous frame to have moved from.
        bool isNew = t.touch.phase == TouchPhase::Began;
        t.touch.deltaPosition = isNew ? Vec2{} : t.touch.position - t.previous;
        if (t.touch.phase == TouchPhase::Stationary && t.touch.deltaPosition != Vec2{}) {
            t.touch.phase = TouchPhase::Moved;
        }
    }
}

void Queue(Event::Kind kind, int code = 0, Vec2 position = {}, float amount = 0, std::string text = {}) {
    state().queued.push_back({kind, code, position, amount, std::move(text)});
}

}  // namespace

void Input::BeginFrame() {
    State& s = state();
    s.keys.BeginFrame();
    s.mouse.BeginFrame();
    s.scroll = 0;
    s.text.clear();
    // Read afresh each frame, so a focus given back during the last frame opens the gate here.
    s.keyboardGated = s.keyboardHolder != nullptr;
    StartTouchFrame();

    // Carried events are older than the queued ones and must come first.
    std::vector<Event> events = std::move(s.carried);
    events.insert(events.end(), std::make_move_iterator(s.queued.begin()), std::make_move_iterator(s.queued.end()));
    s.carried.clear();
    s.queued.clear();
    // Once one event of a finger waits for the next frame, its later ones wait
    // too, so the order of a finger's events is kept.
    std::vector<int> waiting;
    for (Event& e : events) {
        if (!IsTouchEvent(e.kind)) {
            Apply(e);
            continue;
        }
        // Down, up, down, up of one finger in a single batch spreads over four frames: Began,
        // Ended, Began, Ended. Other fingers are not delayed by it.
        bool isWaiting = std::find(waiting.begin(), waiting.end(), e.code) != waiting.end();
        if (isWaiting || !ApplyTouch(e)) {
            if (!isWaiting) waiting.push_back(e.code);
            s.carried.push_back(std::move(e));
        }
    }
    FinishTouchFrame();
    Gamepad::BeginFrame();
}

// Also drops the keyboard holder, so a text field that is still open must take the focus again.
void Input::Reset() {
    state() = State{};
    Gamepad::Reset();
}

bool Input::GetKeyDown(Key key) { return GameSeesKeys() && FocusedKeyDown(key); }
bool Input::GetKey(Key key) {
    return GameSeesKeys() && ValidKey(key) && state().keys.held[static_cast<std::size_t>(key)];
}
bool Input::GetKeyUp(Key key) {
    return GameSeesKeys() && ValidKey(key) && state().keys.up[static_cast<std::size_t>(key)];
}
bool Input::FocusedKeyDown(Key key) { return ValidKey(key) && state().keys.down[static_cast<std::size_t>(key)]; }

// Clears only the press: GetKey still reports the key as held, and its release still shows.
// FocusedKeyDown loses the press too.
void Input::UseKeyDown(Key key) {
    if (ValidKey(key)) state().keys.down[static_cast<std::size_t>(key)] = false;
}

// The gate shuts at once, so game queries later in this frame see no keys. A null holder clears
// the focus but leaves the gate as it is until the next frame.
void Input::TakeKeyboardFocus(const void* holder) {
    state().keyboardHolder = holder;
    if (holder) state().keyboardGated = true;
}

void Input::ReleaseKeyboardFocus(const void* holder) {
    if (state().keyboardHolder == holder) state().keyboardHolder = nullptr;
}

bool Input::keyboardGated() { return state().keyboardGated; }

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && state().mouse.down[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && state().mouse.held[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && state().mouse.up[static_cast<std::size_t>(button)];
}

// Only the keys are gated; mouse clicks count even while a text field has the focus.
bool Input::anyKeyDown() { return (GameSeesKeys() && state().keys.down.any()) || state().mouse.down.any(); }

Vec2 Input::mousePosition() { return state().mousePosition; }
float Input::mouseScrollDelta() { return state().scroll; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<std::size_t>(index)].touch;
}

// The reference follows the live state, so copy the text to keep it past the next BeginFrame.
const std::string& Input::inputString() { return GameSeesKeys() ? state().text : NoText(); }
const std::string& Input::focusedInputString() { return state().text; }

void Input::PressKey(Key key) {
    if (ValidKey(key)) Queue(Event::Kind::KeyPress, static_cast<int>(key));
}
void Input::ReleaseKey(Key key) {
    if (ValidKey(key)) Queue(Event::Kind::KeyRelease, static_cast<int>(key));
}
void Input::MoveMouse(Vec2 position) { Queue(Event::Kind::MouseMove, 0, position); }
void Input::PressMouse(int button) {
    if (ValidButton(button)) Queue(Event::Kind::MousePress, button);
}
void Input::ReleaseMouse(int button) {
    if (ValidButton(button)) Queue(Event::Kind::MouseRelease, button);
}
void Input::Scroll(float delta) { Queue(Event::Kind::Scroll, 0, {}, delta); }
void Input::TouchDown(int fingerId, Vec2 position) { Queue(Event::Kind::TouchDown, fingerId, position); }
void Input::TouchMove(int fingerId, Vec2 position) { Queue(Event::Kind::TouchMove, fingerId, position); }
void Input::TouchUp(int fingerId, Vec2 position) { Queue(Event::Kind::TouchUp, fingerId, position); }
void Input::TouchCancel(int fingerId) { Queue(Event::Kind::TouchCancel, fingerId); }
void Input::TypeText(std::string text) { Queue(Event::Kind::Text, 0, {}, 0, std::move(text)); }

}  // namespace engine
