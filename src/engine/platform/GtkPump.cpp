/*
 * Dispatches ready glib sources until an iteration finds none.
 */
#include "engine/platform/GtkPump.hpp"

#include <glib.h>

namespace engine {

void GtkPump::Pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace engine
