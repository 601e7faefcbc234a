#pragma once
// GTK and the page processes of the web view talk through glib's default main
// context. The game owns the loop, so instead of gtk_main() the frame loop
// runs that context: dry at each frame, within a budget, and between frames,
// where the loop would sleep, it waits on the context instead, so that a page
// process's message is answered when it arrives, not at the next frame; a
// report for the game ends that wait, so that the next frame starts at once.
// Nothing happens until Engage: without the web view nothing in the process
// uses GTK, and glib is left alone.
#include <chrono>

namespace engine {

class GtkPump {
public:
    using Clock = std::chrono::steady_clock;
    // Half a frame at 60 Hz: a page pouring out work still leaves the frame its time.
    static constexpr std::chrono::milliseconds kFrameBudget{8};

    static void Engage();
    static bool engaged();
    // Runs what is ready until nothing is, or the budget is spent.
    static void Pump(Clock::duration budget = kFrameBudget);
    // Returns at the deadline, running what becomes ready meanwhile; sleeps
    // when not engaged.
    static void WaitUntil(Clock::time_point deadline);
    // Ends the wait under way once the work in hand is done, so that the next
    // frame starts at once (a web view's report, whose handler runs there);
    // outside a wait it does nothing.
    static void EndWait();
};

}  // namespace engine
