#include "engine/core/detail/Application_parts.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"

namespace engine {

namespace {
constexpr float kMaxDeltaTime = 1.0f / 3.0f;
}  // namespace

void Application::Step(float unscaledDeltaTime) {
    inFrame_ = true;
    AdvanceTime(unscaledDeltaTime);
    RunPosted();
    Input::BeginFrame();
    FlushStarts();
    // Snapshots: one system's work may create another. The copy keeps its
    // room from frame to frame.
    systemsSnapshot_ = orderedSystems_;
    for (System* s : systemsSnapshot_) s->BeforeUpdate();
    FlushStarts();
    UpdateAll(false);
    RunRoutines(WaitPhase::AfterUpdate);
    RunTimedCalls();
    UpdateAll(true);
    systemsSnapshot_ = orderedSystems_;
    for (System* s : systemsSnapshot_) s->AfterLateUpdate();
    RunRoutines(WaitPhase::EndOfFrame);
    ProcessDelayedDestroys();
    RemovePending();
    inFrame_ = false;
    ProcessSceneLoad();
}

void Application::RunFrames(int frames, float unscaledDeltaTime) {
    for (int i = 0; i < frames; ++i) Step(unscaledDeltaTime);
}

void Application::RunFor(float seconds, float unscaledDeltaTime) {
    double end = time_.unscaledTime + seconds - 1e-6;
    while (time_.unscaledTime < end) Step(unscaledDeltaTime);
}

void Application::AdvanceTime(float dt) {
    dt = std::clamp(dt, 0.0f, kMaxDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.face.deltaTime = dt * time_.timeScale;
    time_.face.time += time_.face.deltaTime;
    time_.world.deltaTime = time_.worldHolds > 0 ? 0 : time_.face.deltaTime;
    time_.world.time += time_.world.deltaTime;
    time_.unscaledTime += dt;
}

void Application::Post(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Application::RunPosted() {
    std::unique_lock lock(postedMutex_);
    // An empty queue costs no allocation: most frames have nothing posted.
    if (posted_.empty()) return;
    std::deque<std::function<void()>> batch;
    batch.swap(posted_);
    lock.unlock();
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a posted task: ") + e.what());
        }
    }
}

void Application::NotifyPause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->alive() && c->awakened_) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

// The lists hold no dead component: removal takes them out before it frees
// them, and it never runs inside a pass. A component's flags are then the
// only memory read to skip it, and the next few are fetched ahead, since
// the frame's other work has pushed them out of the cache. A hook may bring
// a component back into the list being walked (ResumeUpdate), which moves
// the pass's place along with the components after it.
void Application::UpdateAll(bool late) {
    constexpr std::size_t kFetchAhead = 4;
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    hookLeft_ = false;
    passList_ = &list;
    for (std::size_t i = 0; i < std::min(list.size(), kFetchAhead); ++i) __builtin_prefetch(list[i]);
    for (passIndex_ = 0; passIndex_ < list.size(); ++passIndex_) {
        if (passIndex_ + kFetchAhead < list.size()) __builtin_prefetch(list[passIndex_ + kFetchAhead]);
        Component* c = list[passIndex_];
        if (!c->enabledCalled_ || c->destroyPending_) continue;
        if (late)
            Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        else
            Guarded(*c, "Update", [c] { c->Update(); });
    }
    passList_ = nullptr;
    if (hookLeft_) std::erase_if(list, [late](const Component* c) { return !(late ? c->lateUpdates_ : c->updates_); });
}

}  // namespace engine
