#pragma once
// What the files of engine::Application share and nobody else includes: the
// routine list's entries, the hold that keeps removals off a running hook's
// stack, the scope that runs an object's code on its clock, and the guarded
// call of a hook.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// The task lives in its entry, which stays put: one allocation and one
// memory read fewer per routine than a task of its own.
struct Application::RoutineEntry {
    detail::RoutineTask task;
    Component* owner;
    std::shared_ptr<Life> ownerLife;
    bool stopped = false;
    bool running = false;
};

struct Application::Routines {
    using Entry = RoutineEntry;
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Entry*> due;  // RunRoutines' list, kept for its room
};

// Outside a frame (tests, loading), removals run at once, but never while a
// hook is on the stack: the hook's own object must outlive the call.
class Application::RemovalHold {
public:
    explicit RemovalHold(Application& app) : app_(app) { ++app_.holdDepth_; }
    ~RemovalHold() {
        if (--app_.holdDepth_ == 0 && !app_.inFrame_) app_.RemovePending();
    }

private:
    Application& app_;
};

class Application::ClockScope {
public:
    ClockScope(Application& app, const GameObject& object) : time_(app.time_), before_(time_.running) {
        time_.running = object.clock();
    }
    ~ClockScope() { time_.running = before_; }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    TimeState& time_;
    TimeClock before_;
};

template <class Fn>
void Application::Guarded(Component& c, const char* hook, Fn&& fn) {
    RemovalHold hold(*this);
    ClockScope clock(*this, c.gameObject());
    try {
        fn();
    } catch (const std::exception& e) {
        // As in any game engine, one faulty behaviour must not stop the frame.
        Log::Error(std::string("Exception in ") + hook + " of " + typeid(c).name() + " on \"" + c.gameObject().name +
                   "\": " + e.what());
    }
}

}  // namespace engine
