#pragma once
// The X11 side of a game window under test: what the player's screen shows
// and where, and the pointer pressed through XTest. Xlib stays out of this
// header: its macros (None, Bool, Status) clash with GoogleTest's names.
#include <cstdint>

#include "engine/math/Math.hpp"
#include "engine/render/PngWriter.hpp"

struct _XDisplay;

namespace shop_test {

class XScreen {
public:
    using Window = unsigned long;

    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool open() const { return display_ != nullptr; }
    bool IsDescendant(Window child, Window ancestor) const;
    // child's rectangle in ancestor's pixels.
    engine::Rect RectIn(Window child, Window ancestor) const;
    bool Mapped(Window window) const;
    // Over the other windows on the display (other test programs' included).
    void Raise(Window window) const;
    // A press and release of the left button at a point of the window.
    void Click(Window window, engine::Vec2 at);
    // Lower-case letters typed on the keyboard, to whichever window has the focus.
    void Type(const char* letters);
    // The window as it shows, its child windows included (raise it a few
    // frames before, so that it has been drawn whole).
    // With a part (window pixels), only that part.
    engine::RgbaImage Capture(Window window, engine::Rect part = {}) const;

private:
    _XDisplay* display_;
};

}  // namespace shop_test
