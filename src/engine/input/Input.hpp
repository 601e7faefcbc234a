#pragma once
// The input state of one frame: keys, mouse buttons and position, the scroll
// wheel, touches and typed text. A backend (the window, or a test) feeds
// events at any time; they are queued and become visible together when the
// frame loop calls BeginFrame(), so every component of a frame sees the same
// state.
//
// The keyboard has one gate for the whole game: while a text field holds the
// keyboard focus, the key queries (GetKey*, the keys of anyKeyDown,
// inputString) see no keys and no text, so no game action can be typed into
// a field. The holder reads them through the Focused* queries. The gate
// stays shut for the rest of the frame in which the focus is given back, so
// the key that ended the editing (Return, Escape) does not act in the game too.
#include <cstddef>
#include <string>

#include "engine/math/Math.hpp"

namespace engine {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Space, Return, Backspace, Delete, Tab,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

// Mouse buttons: 0 left, 1 right, 2 middle.
inline constexpr int kMouseButtonCount = 3;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vec2 position;       // window pixels, origin top-left, y down
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    // Applies the events queued since the previous frame.
    static void BeginFrame();
    // Forgets all state and queued events.
    static void Reset();

    // Down and Up are true only in the frame the change happened; a press and
    // a release within one frame show both, with the key no longer held.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Any key or mouse button went down in this frame.
    static bool anyKeyDown();

    // Window pixels, origin top-left, y down.
    static Vec2 mousePosition();
    // Wheel movement in this frame, positive when turned up (away).
    static float mouseScrollDelta();

    // Touches in the order they began. A touch that began and ended within
    // one frame shows Began, then Ended in the next frame; an Ended or
    // Canceled touch is listed for one frame only. Out of range gives a
    // touch with fingerId -1.
    static int touchCount();
    static Touch GetTouch(int index);

    // UTF-8 text typed in this frame.
    static const std::string& inputString();
    // The press of `key` in this frame is spent: later queries in the frame
    // see no press (a panel that closed on Escape keeps it from the game).
    static void UseKeyDown(Key key);

    // The keyboard focus. Taking it replaces any holder; giving it back is
    // ignored unless `holder` holds it.
    static void TakeKeyboardFocus(const void* holder);
    static void ReleaseKeyboardFocus(const void* holder);
    // A holder has the focus, or gave it back during this frame.
    static bool keyboardGated();
    static bool FocusedKeyDown(Key key);
    static const std::string& focusedInputString();

    // Feeding, from the backend or a test; visible from the next BeginFrame.
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void MoveMouse(Vec2 position);
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    static void Scroll(float delta);
    static void TouchDown(int fingerId, Vec2 position);
    static void TouchMove(int fingerId, Vec2 position);
    static void TouchUp(int fingerId, Vec2 position);
    // The system took the touch away (focus lost, a gesture of its own).
    static void TouchCancel(int fingerId);
    static void TypeText(std::string text);
};

}  // namespace engine
