#include "XScreen.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace shop_test {

XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {}

XScreen::~XScreen() {
    if (display_) XCloseDisplay(display_);
}

bool XScreen::IsDescendant(Window child, Window ancestor) const {
    for (Window at = child; at;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, at, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == ancestor) return true;
        at = parent == root ? 0 : parent;
    }
    return false;
}

engine::Rect XScreen::RectIn(Window child, Window ancestor) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, child, &attributes);
    int x = 0, y = 0;
    Window ignored = 0;
    XTranslateCoordinates(display_, child, ancestor, 0, 0, &x, &y, &ignored);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(attributes.width),
            static_cast<float>(attributes.height)};
}

bool XScreen::Mapped(Window window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

// Other test programs' windows share the display: the window's top-level
// window goes over them, so that a press lands in it and it shows whole.
void XScreen::Raise(Window window) const {
    Window top = window;
    for (Window root = 0, parent = 0, *children = nullptr; top;) {
        unsigned count = 0;
        if (!XQueryTree(display_, top, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == root) break;
        top = parent;
    }
    XRaiseWindow(display_, top);
    XSync(display_, False);
}

void XScreen::Click(Window window, engine::Vec2 at) {
    Raise(window);
    int x = 0, y = 0;
    Window ignored = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), static_cast<int>(at.x), static_cast<int>(at.y),
                          &x, &y, &ignored);
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XScreen::Type(const char* letters) {
    for (const char* c = letters; *c; ++c) {
        const char name[2] = {*c, 0};
        const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
    }
    XFlush(display_);
}

engine::RgbaImage XScreen::Capture(Window window, engine::Rect part) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    if (part.w <= 0 || part.h <= 0)
        part = {0, 0, static_cast<float>(attributes.width), static_cast<float>(attributes.height)};
    XImage* image = XGetImage(display_, window, static_cast<int>(part.x), static_cast<int>(part.y),
                              static_cast<unsigned>(part.w), static_cast<unsigned>(part.h), AllPlanes, ZPixmap);
    engine::RgbaImage out;
    if (!image) return out;
    out.width = static_cast<int>(part.w);
    out.height = static_cast<int>(part.h);
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            out.pixels.insert(out.pixels.end(), {static_cast<std::uint8_t>(pixel >> 16),
                                                 static_cast<std::uint8_t>(pixel >> 8), static_cast<std::uint8_t>(pixel), 255});
        }
    }
    XDestroyImage(image);
    return out;
}

}  // namespace shop_test
