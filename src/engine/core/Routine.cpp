/*
 * Runs nested routines inside one scheduled task by handing control between coroutine frames.
 * Awaiting a routine passes it the parent's task and starts it at once; when it ends, its final
 * awaiter resumes the parent. Timed and conditional waits are recorded in the task, whose current
 * handle names the innermost suspended frame.
 */
#include "engine/core/Routine.hpp"

#include "engine/core/Time.hpp"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    // Without a continuation this is the outermost routine, so its end finishes the whole task.
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    detail::RoutineTask* task = detail::TaskOf(parent);
    handle_.promise().task = task;
    handle_.promise().continuation = parent;
    if (task) task->current = handle_;
    return handle_;
}

void Routine::await_resume() {
    if (!handle_) return;
    if (auto* task = handle_.promise().task) {
        // Back in the awaiting routine: it is the innermost one again.
        task->current = handle_.promise().continuation;
    }
    // Rethrown after current is restored, so a parent that catches the error can wait again.
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace detail {

RoutineTask* TaskOf(std::coroutine_handle<> h) {
    return Routine::Handle::from_address(h.address()).promise().task;
}

void RoutineTask::Suspend(std::coroutine_handle<> h, WaitKind kind, double at) {
    current = h;
    wait = kind;
    resumeAt = at;
    suspendedFrame = Time::frameCount();
}

void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> until) {
    RoutineTask* task = TaskOf(h);
    if (!task) return;
    double at = 0;
    // Kinds without a deadline keep 0.
    if (kind == WaitKind::ScaledSeconds) at = Time::time() + seconds;
    if (kind == WaitKind::RealSeconds) at = Time::realtimeSinceStartup() + seconds;
    task->Suspend(h, kind, at);
    task->until = std::move(until);
}

}  // namespace detail
}  // namespace engine
