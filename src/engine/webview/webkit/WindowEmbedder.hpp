#pragma once
// Lays a GTK window into the game's X11 window, so that the page shows
// inside the game: a GTK_WINDOW_POPUP (no frame, not managed by the window
// manager), shown once so that it has an X11 window, then reparented into
// the game window at the page's area and moved and sized with it. X draws a
// child window over its parent's content, so the page stays above the game
// while SDL keeps drawing around it; pointer events go to the page where it
// lies, and the keyboard focus is handed to it when it shows and when it is
// clicked (it returns to the game window when the page hides, or when the
// game's part of the window is clicked: SdlBackend). Every X11 call runs under GDK's
// error trap: a game window that went away is no reason to stop.
#include <gtk/gtk.h>

#include <cstdint>

#include "engine/math/Math.hpp"

namespace engine {

class WindowEmbedder {
public:
    WindowEmbedder(GtkWidget* window, std::uint64_t host);
    ~WindowEmbedder();
    WindowEmbedder(const WindowEmbedder&) = delete;
    WindowEmbedder& operator=(const WindowEmbedder&) = delete;

    void Show();
    void Hide();
    void SetFrame(Rect frame);
    std::uint64_t window() const;

private:
    void Place();
    void TakeFocus();
    static void OnPressed(GtkGestureMultiPress* gesture, gint presses, gdouble x, gdouble y, gpointer self);

    GtkWidget* window_;
    GtkGesture* press_;  // sees every press on the page before the page does
    std::uint64_t host_;
    Rect frame_{0, 0, 1, 1};
    bool laidIn_ = false;
};

}  // namespace engine
