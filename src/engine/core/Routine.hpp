#pragma once
// Resumable routines as C++20 coroutines. A routine belongs to a component
// (Component::StartCoroutine) and ends with it; it can wait for the next
// frame, for seconds of scaled or real time, for the end of the frame, for a
// condition, or for another routine to finish.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineTask;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;     // the scheduled task this frame runs in
        std::coroutine_handle<> continuation;    // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one until it finishes.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume();

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { Ready, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };

namespace detail {
// One running top-level routine, as the scheduler sees it.
struct RoutineTask {
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost suspended routine
    WaitKind wait = WaitKind::Ready;
    double resumeAt = 0;
    long long suspendedFrame = 0;
    std::function<bool()> until;
    bool finished = false;

    void Suspend(std::coroutine_handle<> h, WaitKind kind, double at = 0);
};

RoutineTask* TaskOf(std::coroutine_handle<> h);
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> until);
}  // namespace detail

namespace detail {
// The shared shape of the waits that need no condition.
template <WaitKind Kind>
struct PlainWait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        SuspendCurrent(h, Kind, seconds, {});
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame{}: resume in the next frame, after the updates.
struct NextFrame : detail::PlainWait<WaitKind::NextFrame> {};

// co_await Seconds{3.5f}: resume once 3.5 s of scaled time have passed;
// stands still while the time scale is 0.
struct Seconds : detail::PlainWait<WaitKind::ScaledSeconds> {
    explicit Seconds(float s) { seconds = s; }
};

// co_await RealSeconds{1}: like Seconds, but in unscaled time.
struct RealSeconds : detail::PlainWait<WaitKind::RealSeconds> {
    explicit RealSeconds(float s) { seconds = s; }
};

// co_await EndOfFrame{}: resume at the end of this frame, after LateUpdate.
struct EndOfFrame : detail::PlainWait<WaitKind::EndOfFrame> {};

// co_await WaitUntil{[&]{ return done; }}: checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SuspendCurrent(h, WaitKind::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
