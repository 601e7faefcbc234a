/*
 * Runs the default GLib main context from the engine's own loop, either for a short budget or
 * while waiting for a deadline. Until Engage is called, pumping does nothing and waiting is a
 * plain sleep. Handlers run inside a wait can cut it short through EndWait, which shares one
 * static Wait record with WaitUntil.
 */
#include "engine/platform/GtkPump.hpp"

#include <glib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace engine {

namespace {

bool& Engaged() {
    static bool engaged = false;
    return engaged;
}

// Whether a wait is under way, and whether it was asked to end.
struct Wait {
    bool underWay = false;
    bool ended = false;
};

Wait& CurrentWait() {
    static Wait wait;
    return wait;
}

int MillisecondsUntil(GtkPump::Clock::time_point deadline) {
    // Rounds up, so 0.3 ms left polls for 1 ms instead of spinning on 0. A passed deadline gives
    // 0, as a negative timeout would make the poll wait without limit.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - GtkPump::Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// One turn of the context, as g_main_context_iteration makes it, except that
// the wait for something to happen ends at the deadline.
void IterateUntil(GMainContext* context, GtkPump::Clock::time_point deadline) {
    static std::vector<GPollFD> fds(16);
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    gint timeout = -1;
    gint count = 0;
    // The query returns how many descriptors it needs; if the array is too small, it grows and the
    // query runs again.
    while ((count = g_main_context_query(context, priority, &timeout, fds.data(), static_cast<gint>(fds.size()))) >
           static_cast<gint>(fds.size()))
        fds.resize(static_cast<std::size_t>(count));
    const int left = MillisecondsUntil(deadline);
    // A negative timeout means no source sets a limit. With 40 ms left, -1 becomes 40 and 16 stays
    // 16.
    timeout = timeout < 0 ? left : std::min(timeout, left);
    g_poll(fds.data(), static_cast<guint>(count), timeout);
    g_main_context_check(context, priority, fds.data(), count);
    g_main_context_dispatch(context);
}

}  // namespace

void GtkPump::Engage() { Engaged() = true; }

bool GtkPump::engaged() { return Engaged(); }

void GtkPump::Pump(Clock::duration budget) {
    if (!Engaged()) return;
    const Clock::time_point end = Clock::now() + budget;
    // FALSE keeps an iteration from blocking. The clock is read only between iterations, so one
    // slow handler can overrun the budget.
    while (g_main_context_iteration(nullptr, FALSE) && Clock::now() < end) {
    }
}

void GtkPump::WaitUntil(Clock::time_point deadline) {
    if (!Engaged()) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    GMainContext* context = g_main_context_default();
    // Fails while another thread owns the context, which must be owned to be iterated.
    if (!g_main_context_acquire(context)) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    Wait& wait = CurrentWait();
    wait = Wait{true, false};
    do {
        IterateUntil(context, deadline);
    } while (!wait.ended && Clock::now() < deadline);
    wait = Wait{};
    g_main_context_release(context);
}

void GtkPump::EndWait() {
    Wait& wait = CurrentWait();
    if (wait.underWay) wait.ended = true;
}

}  // namespace engine
