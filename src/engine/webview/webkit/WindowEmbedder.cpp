#include "engine/webview/webkit/WindowEmbedder.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>

namespace engine {

namespace {

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// Runs the X11 calls in fn; an error they raise is dropped, not fatal.
template <class Fn>
void Trapped(Fn&& fn) {
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);
    fn(XDisplay());
    XFlush(XDisplay());
    gdk_x11_display_error_trap_pop_ignored(display);
}

int Pixels(float value) { return std::max(1, static_cast<int>(value + 0.5f)); }

}  // namespace

WindowEmbedder::WindowEmbedder(GtkWidget* window, std::uint64_t host)
    : window_(window), press_(gtk_gesture_multi_press_new(window)), host_(host) {
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(press_), GTK_PHASE_CAPTURE);
    g_signal_connect(press_, "pressed", G_CALLBACK(OnPressed), this);
}

WindowEmbedder::~WindowEmbedder() {
    g_signal_handlers_disconnect_by_data(press_, this);
    g_object_unref(press_);
    // Handed back to the screen before GTK destroys it, so that it never
    // outlives the game window as its child.
    if (std::uint64_t own = window(); laidIn_ && own)
        Trapped([own](Display* x) { XReparentWindow(x, own, DefaultRootWindow(x), 0, 0); });
}

std::uint64_t WindowEmbedder::window() const {
    GdkWindow* gdk = gtk_widget_get_window(window_);
    return gdk ? gdk_x11_window_get_xid(gdk) : 0;
}

// Made (not yet shown) and laid into the game window first, so that it never
// flashes at the corner of the screen.
void WindowEmbedder::Show() {
    gtk_window_resize(GTK_WINDOW(window_), Pixels(frame_.w), Pixels(frame_.h));
    gtk_widget_realize(window_);
    const std::uint64_t own = window();
    if (!own) return;
    if (!laidIn_) {
        const std::uint64_t host = host_;
        const Rect f = frame_;
        Trapped([&](Display* x) { XReparentWindow(x, own, host, static_cast<int>(f.x), static_cast<int>(f.y)); });
        laidIn_ = true;
    }
    gtk_widget_show_all(window_);
    Trapped([own](Display* x) { XRaiseWindow(x, own); });
    Place();
    TakeFocus();
}

// Typing goes to the page; back to the game window once the page is unmapped.
void WindowEmbedder::TakeFocus() {
    const std::uint64_t own = window();
    if (!own || !gtk_widget_get_mapped(window_)) return;
    Trapped([own](Display* x) { XSetInputFocus(x, own, RevertToParent, CurrentTime); });
}

void WindowEmbedder::OnPressed(GtkGestureMultiPress*, gint, gdouble, gdouble, gpointer self) {
    static_cast<WindowEmbedder*>(self)->TakeFocus();
}

void WindowEmbedder::Hide() { gtk_widget_hide(window_); }

void WindowEmbedder::SetFrame(Rect frame) {
    frame_ = frame;
    gtk_window_resize(GTK_WINDOW(window_), Pixels(frame.w), Pixels(frame.h));
    if (laidIn_) Place();
}

void WindowEmbedder::Place() {
    const std::uint64_t own = window();
    if (!own) return;
    const Rect f = frame_;
    Trapped([own, f](Display* x) {
        XMoveResizeWindow(x, own, static_cast<int>(f.x), static_cast<int>(f.y), static_cast<unsigned>(Pixels(f.w)),
                          static_cast<unsigned>(Pixels(f.h)));
    });
}

}  // namespace engine
