#pragma once
// GTK and the page processes of the web view talk through glib's default main
// context. The game owns the loop, so instead of gtk_main() the frame loop
// runs that context dry once per frame, never blocking.
namespace engine {

class GtkPump {
public:
    static void Pump();
};

}  // namespace engine
