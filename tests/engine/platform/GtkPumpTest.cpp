// The pump of glib's default context: nothing before it is engaged, bounded
// at each frame however much keeps arriving, answering what arrives while
// the loop waits for its next frame, and ending that wait when asked.
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/GtkPump.hpp"

using engine::GtkPump;

namespace {

gboolean CountForEver(gpointer runs) {
    ++*static_cast<int*>(runs);
    return G_SOURCE_CONTINUE;
}

gboolean CountOnce(gpointer runs) {
    ++*static_cast<int*>(runs);
    return G_SOURCE_REMOVE;
}

// In one test, since engaging lasts for the process.
TEST(GtkPump, RunsNothingUntilEngagedThenStopsAtItsBudgetAndAnswersWhileWaiting) {
    int busy = 0;
    const guint alwaysReady = g_idle_add(CountForEver, &busy);
    GtkPump::Pump();
    GtkPump::WaitUntil(GtkPump::Clock::now() + std::chrono::milliseconds(2));
    EXPECT_EQ(busy, 0) << "glib is left alone before the web view engages it";

    GtkPump::Engage();
    GtkPump::Pump(std::chrono::milliseconds(1));
    EXPECT_GT(busy, 0) << "a source that is always ready still lets the frame go on";
    g_source_remove(alwaysReady);

    int late = 0;
    const guint timer = g_timeout_add(5, CountOnce, &late);
    GtkPump::WaitUntil(GtkPump::Clock::now() + std::chrono::milliseconds(100));
    EXPECT_EQ(late, 1) << "what becomes ready during the wait runs in it";
    if (late == 0) g_source_remove(timer);
}

gboolean EndTheWait(gpointer) {
    GtkPump::EndWait();
    return G_SOURCE_REMOVE;
}

double MillisecondsSince(GtkPump::Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(GtkPump::Clock::now() - start).count();
}

TEST(GtkPump, AWaitEndsWhenAskedFromWithinItAndOnlyThen) {
    GtkPump::Engage();
    GtkPump::EndWait();
    GtkPump::Clock::time_point start = GtkPump::Clock::now();
    GtkPump::WaitUntil(start + std::chrono::milliseconds(50));
    EXPECT_GE(MillisecondsSince(start), 50) << "asked outside a wait, the next wait stays whole";

    g_timeout_add(5, EndTheWait, nullptr);
    start = GtkPump::Clock::now();
    GtkPump::WaitUntil(start + std::chrono::seconds(10));
    EXPECT_LT(MillisecondsSince(start), 5000) << "what runs during the wait ends it";
}

}  // namespace
