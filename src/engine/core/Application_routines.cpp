/*
 * Runs coroutines and timed calls on behalf of components, driven by the frame loop. A routine
 * runs at once up to its first suspension, then waits in a list that is polled twice a frame,
 * after the updates and at the end of the frame. Timed calls are polled once, between those two
 * passes. Waits in scaled seconds and call times follow the clock of the owner's object. Stopping
 * or cancelling sets a flag, and the entry is freed only when nothing is executing inside it.
 */
#include "engine/core/detail/Application_parts.hpp"

#include <algorithm>

namespace engine {

void Application::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                     "' is inactive");
        return;
    }
    auto entry = std::make_unique<Routines::Entry>();
    entry->owner = &owner;
    entry->ownerLife = owner.life();
    Routine::Handle h = routine.Release();
    // The promise keeps a pointer into the entry, so the entry lives on the heap and stays put
    // when the list grows.
    h.promise().task = &entry->task;
    entry->task.root = h;
    entry->task.current = h;
    Routines::Entry& e = *entry;
    routines_->entries.push_back(std::move(entry));
    Resume(e);
}

void Application::Resume(RoutineEntry& e) {
    ClockScope clock(*this, e.owner->gameObject());
    e.running = true;
    // Cleared before resuming: IsDue treats Ready as not due, so an old wait cannot wake the
    // routine twice.
    e.task.wait = WaitKind::Ready;
    e.task.current.resume();
    e.running = false;
    Routine::Handle root = e.task.root;
    if (root.done() && root.promise().error) {
        try {
            std::rethrow_exception(root.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in a coroutine of \"") +
                       (e.ownerLife->alive ? e.owner->gameObject().name : std::string("?")) + "\": " + ex.what());
        } catch (...) {
            Log::Error("Unknown exception in a coroutine");
        }
    }
    if (root.done()) e.task.finished = true;
}

bool Application::IsDue(const detail::RoutineTask& t, WaitPhase phase, TimeClock clock) const {
    if (phase == WaitPhase::EndOfFrame) return t.wait == WaitKind::EndOfFrame;
    // A routine suspended in frame 7 is due in frame 8 at the earliest. End-of-frame waits skip
    // this test and can end in the frame they began.
    if (t.suspendedFrame >= time_.frameCount) return false;
    switch (t.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds: return time_.Of(clock).time >= t.resumeAt;
        case WaitKind::RealSeconds: return time_.unscaledTime >= t.resumeAt;
        case WaitKind::Until: return !t.until || t.until();
        default: return false;
    }
}

void Application::RunRoutines(WaitPhase phase) {
    auto& entries = routines_->entries;
    // Borrowed so that the list keeps its room between calls; a routine
    // that steps the loop itself finds it taken and makes its own.
    std::vector<Routines::Entry*> due = std::move(routines_->due);
    due.clear();
    // Gathered before any is resumed, because a resumed routine may start others and grow the
    // list.
    for (auto& e : entries) {
        if (e->stopped || e->task.finished || !e->ownerLife->alive) continue;
        if (IsDue(e->task, phase, e->owner->gameObject().clock())) due.push_back(e.get());
    }
    for (Routines::Entry* e : due) {
        if (!e->stopped && e->ownerLife->alive) Resume(*e);
    }
    due.clear();
    routines_->due = std::move(due);
    std::erase_if(entries, [](const std::unique_ptr<Routines::Entry>& e) {
        bool gone = !e->running && (e->stopped || e->task.finished || !e->ownerLife->alive);
        if (gone) e->task.root.destroy();
        return gone;
    });
}

void Application::StopRoutines(Component& owner) {
    auto& entries = routines_->entries;
    for (auto& e : entries)
        if (e->owner == &owner) e->stopped = true;
    std::erase_if(entries, [](const std::unique_ptr<Routines::Entry>& e) {
        // A routine that stops itself is still executing, so its frame must survive; the sweep in
        // RunRoutines destroys it later.
        if (!e->stopped || e->running) return false;
        e->task.root.destroy();
        return true;
    });
}

// ---- timed calls ----------------------------------------------------------------

void Application::AddTimedCall(Component& owner, std::function<void()> fn, float delay, float interval) {
    timedCalls_.push_back(std::make_unique<TimedCall>(
        TimedCall{&owner, owner.life(), std::move(fn), time_.Of(owner.gameObject().clock()).time + std::max(0.0f, delay),
                  interval}));
}

void Application::CancelTimedCalls(Component& owner) {
    for (auto& t : timedCalls_)
        if (t->owner == &owner) t->cancelled = true;
}

void Application::RunTimedCalls() {
    // Calls added by a running call wait for the next frame.
    const std::size_t n = timedCalls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TimedCall& t = *timedCalls_[i];
        if (t.cancelled || !t.ownerLife->alive) continue;
        Component& owner = *t.owner;
        if (time_.Of(owner.gameObject().clock()).time < t.nextAt) continue;
        // The call stays due while its object is inactive and fires once it is active again.
        if (!owner.gameObject().activeInHierarchy()) continue;
        // Counted from the planned time, so lateness doesn't add up: due at 1.0 with interval 0.5
        // and run at 1.2, it is next due at 1.5.
        if (t.interval > 0)
            t.nextAt += t.interval;
        else
            t.cancelled = true;
        auto fn = t.fn;  // the call may cancel (and so free) its own entry
        Guarded(owner, "Invoke", fn);
    }
    std::erase_if(timedCalls_, [](const std::unique_ptr<TimedCall>& t) { return t->cancelled || !t->ownerLife->alive; });
}

}  // namespace engine
