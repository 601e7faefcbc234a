#include "engine/core/Application.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {

namespace {
Application* g_current = nullptr;
constexpr float kMaxDeltaTime = 1.0f / 3.0f;
constexpr int kMaxStartPasses = 64;
}  // namespace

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

Application::Application()
    : routines_(std::make_unique<Routines>()),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      previous_(g_current) {
    g_current = this;
    Input::Reset();
}

Application::~Application() {
    DestroyRoots([](GameObject&) { return true; });
    FreeAllKept();
    routines_->entries.clear();
    systems_.clear();
    g_current = previous_;
}

Application& Application::Current() {
    if (!g_current) throw std::logic_error("no engine::Application is running");
    return *g_current;
}

bool Application::HasCurrent() { return g_current != nullptr; }

std::vector<GameObject*> Application::liveObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& go : objects_)
        if (go->alive()) out.push_back(go.get());
    return out;
}

// ---- frame loop -----------------------------------------------------------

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
    time_.unscaledTime += dt;
    time_.face.deltaTime = dt * time_.timeScale;
    time_.face.time += time_.face.deltaTime;
    time_.world.deltaTime = time_.worldHolds > 0 ? 0 : time_.face.deltaTime;
    time_.world.time += time_.world.deltaTime;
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

bool Application::RemovalDeferred() const { return inFrame_ || holdDepth_ > 0 || constructionDepth_ > 0; }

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

// The lists hold no dead component: removal takes them out before it frees
// them, and it never runs inside a pass. A component's flags are then the
// only memory read to skip it, and the next few are fetched ahead, since
// the frame's other work has pushed them out of the cache.
void Application::UpdateAll(bool late) {
    constexpr std::size_t kFetchAhead = 4;
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    const std::size_t n = list.size();
    hookLeft_ = false;
    for (std::size_t i = 0; i < std::min(n, kFetchAhead); ++i) __builtin_prefetch(list[i]);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kFetchAhead < n) __builtin_prefetch(list[i + kFetchAhead]);
        Component* c = list[i];
        if (!c->enabledCalled_ || c->destroyPending_) continue;
        if (late)
            Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        else
            Guarded(*c, "Update", [c] { c->Update(); });
    }
    if (hookLeft_) std::erase_if(list, [late](const Component* c) { return !(late ? c->lateUpdates_ : c->updates_); });
}

// ---- systems ----------------------------------------------------------------

void Application::AddSystem(std::type_index key, std::unique_ptr<System> system) {
    System* raw = system.get();
    systems_.emplace(key, std::move(system));
    orderedSystems_.push_back(raw);
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

// ---- objects and components ---------------------------------------------------

GameObject& Application::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    GameObject& go = *objects_.back();
    go.order_ = nextObjectOrder_++;
    if (parent) {
        go.transform_.Attach(*parent);
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
        go.clock_ = parent->gameObject().clock();
    }
    return go;
}

Application::ConstructionScope::ConstructionScope(Application& app) : app_(app) { ++app_.constructionDepth_; }

Application::ConstructionScope::~ConstructionScope() {
    if (app_.constructionDepth_ > 1) {
        --app_.constructionDepth_;
        return;
    }
    RemovalHold hold(app_);
    --app_.constructionDepth_;
    app_.FlushAwake();
}

void Application::OnComponentAttached(Component& c) {
    c.order_ = nextComponentOrder_++;
    components_.push_back(&c);
    if (!c.gameObject().activeInHierarchy()) return;
    if (constructionDepth_ > 0)
        pendingAwake_.emplace_back(&c);
    else
        Awaken(c);
}

void Application::FlushAwake() {
    // Index loop: Awake may build further objects, which join the queue.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].get();
        if (c && !c->awakened_ && c->gameObject().activeInHierarchy()) Awaken(*c);
    }
    pendingAwake_.clear();
}

void Application::Awaken(Component& c) {
    RemovalHold hold(*this);
    c.awakened_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    if (c.alive() && c.enabled_ && c.gameObject().activeInHierarchy() && !c.enabledCalled_) OnActiveChanged(c, true);
}

void Application::OnActiveChanged(Component& c, bool activeNow) {
    if (activeNow) {
        if (!c.awakened_) {
            if (constructionDepth_ > 0)
                pendingAwake_.emplace_back(&c);
            else
                Awaken(c);
            return;
        }
        if (!c.enabled_ || c.enabledCalled_) return;
        c.enabledCalled_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) pendingStart_.emplace_back(&c);
        return;
    }
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    // A routine ends when its object is switched off, not when only the component is.
    if (!c.gameObject().activeInHierarchy()) StopRoutines(c);
}

void Application::FlushStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !pendingStart_.empty(); ++pass) {
        // Borrowed so that both lists keep their room; a Start that steps
        // the loop itself finds it taken and makes its own.
        std::vector<Ref<Component>> batch = std::move(startBatch_);
        batch.clear();
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || c->destroyPending_ || !c->enabledCalled_) continue;
            c->started_ = true;
            JoinUpdates(*c);
            Guarded(*c, "Start", [c] { c->Start(); });
        }
        batch.clear();
        startBatch_ = std::move(batch);
    }
}

// Only started components are visited by Update and LateUpdate: the many
// that never start (on objects kept switched off) cost the loop nothing.
// The lists stay in creation order.
void Application::JoinUpdates(Component& c) {
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    for (auto* list : {&updaters_, &lateUpdaters_})
        list->insert(std::upper_bound(list->begin(), list->end(), &c, byOrder), &c);
}

// The whole tree is marked before anything goes: removing a child while the
// parent's child list is being walked would pull the list from under the loop.
void Application::MarkDestroy(GameObject& object) {
    if (object.destroyPending_ || !object.alive()) return;
    Transform::NotifyHierarchy(object.transform());
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
    ++holdDepth_;
    for (Transform* child : object.transform().children()) MarkDestroy(child->gameObject());
    --holdDepth_;
    for (auto& c : object.components_) c->destroyPending_ = true;
    object.ForgetLookups();
    if (!RemovalDeferred()) RemovePending();
}

void Application::MarkDestroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) return MarkDestroy(object);
    delayedDestroys_.push_back({Ref<GameObject>(object), time_.Of(object.clock()).time + delaySeconds});
}

void Application::MarkDestroy(Component& component) {
    if (component.destroyPending_ || !component.alive()) return;
    Transform::NotifyHierarchy(component.transform());
    component.destroyPending_ = true;
    component.gameObject().ForgetLookups();
    componentDestroyQueue_.push_back(&component);
    if (!RemovalDeferred()) RemovePending();
}

void Application::ProcessDelayedDestroys() {
    std::erase_if(delayedDestroys_, [this](DelayedDestroy& d) {
        if (!d.object) return true;
        if (time_.Of(d.object->clock()).time < d.at) return false;
        MarkDestroy(*d.object);
        return true;
    });
}

// A component kept in a pool is switched off, not destroyed: it hears
// OnDestroy only when the pool lets it go.
void Application::RetireComponent(Component& c, bool kept) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awakened_ && !kept) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    StopRoutines(c);
    CancelTimedCalls(c);
}

namespace {
// The loop's lists are in creation order and what goes is mostly young: the
// search for the dead starts at the oldest of them, found by halving.
template <class List, class OrderOf, class Dead>
void EraseDeadFrom(List& list, std::uint64_t oldest, OrderOf orderOf, Dead dead) {
    auto from = std::lower_bound(list.begin(), list.end(), oldest,
                                 [&](const auto& item, std::uint64_t order) { return orderOf(item) < order; });
    list.erase(std::remove_if(from, list.end(), dead), list.end());
}
}  // namespace

void Application::RemovePending() {
    // What a hook removes during a removal joins the running one's next round.
    if (removing_ || (destroyQueue_.empty() && componentDestroyQueue_.empty())) return;
    removing_ = true;
    RemovalBatch& batch = removalBatch_;
    std::uint64_t oldestComponent = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t oldestObject = oldestComponent;
    auto kill = [&oldestComponent](Component& c) {
        c.Kill();
        oldestComponent = std::min(oldestComponent, c.order_);
    };
    // Hooks that run during removal may remove further objects: repeat until done.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        batch.objects.clear();
        batch.objects.swap(destroyQueue_);
        batch.components.clear();
        batch.components.swap(componentDestroyQueue_);
        for (std::size_t i = 0; i < batch.objects.size(); ++i)
            if (batch.objects[i]->pool_) KeepForReuse(batch.objects, i, batch.components);
        for (Component* c : batch.components) RetireComponent(*c);
        batch.systems = orderedSystems_;  // a hook may create a system
        for (GameObject* go : batch.objects) {
            for (System* s : batch.systems) s->OnObjectDestroyed(*go);
            for (std::size_t i = 0; i < go->components_.size(); ++i)
                if (go->components_[i]->alive()) RetireComponent(*go->components_[i], go->parked_);  // not removed on its own already
        }
        // A component removed on its own is freed once the loop's lists let go of it.
        for (Component* c : batch.components) {
            if (c->gameObject().destroyPending_) continue;  // goes with its object
            kill(*c);
            batch.loose.push_back(c);
        }
        for (GameObject* go : batch.objects) {
            for (auto& c : go->components_) kill(*c);
            go->transform_.Kill();
            go->Kill();
            oldestObject = std::min(oldestObject, go->order_);
        }
        for (GameObject* go : batch.objects) {
            Transform* parent = go->transform_.parent();
            bool keptRoot = go->parked_ && go->pool_;
            if (parent && (keptRoot || !parent->gameObject().destroyPending_)) go->transform_.Detach();
        }
    }
    // A delayed removal of a kept object must not reach its next life.
    if (!parking_.empty()) std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    auto orderOf = [](const Component* c) { return c->order_; };
    auto dead = [](const Component* c) { return !c->alive(); };
    for (auto* list : {&components_, &updaters_, &lateUpdaters_}) EraseDeadFrom(*list, oldestComponent, orderOf, dead);
    for (Component* c : batch.loose) {
        GameObject& owner = c->gameObject();
        if (!owner.alive()) continue;  // its object went in the same removal
        std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        owner.ForgetLookups();
    }
    batch.loose.clear();
    auto from = std::lower_bound(objects_.begin(), objects_.end(), oldestObject,
                                 [](const std::unique_ptr<GameObject>& go, std::uint64_t order) { return go->order_ < order; });
    // Kept objects leave the list without being freed: their pools hold them.
    for (auto it = from; it != objects_.end(); ++it)
        if (!(*it)->alive() && (*it)->parked_) static_cast<void>(it->release());
    objects_.erase(std::remove_if(from, objects_.end(), [](const std::unique_ptr<GameObject>& go) { return !go || !go->alive(); }),
                   objects_.end());
    for (GameObject* root : parking_) Shelve(*root);
    parking_.clear();
    removing_ = false;
}

void Application::MoveToPersistent(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    root.SetSceneRecursive(*persistentScene_);
    // What outlives the scenes serves every one of them: it keeps time while the world waits.
    root.SetClock(TimeClock::Interface);
}

// ---- routines -----------------------------------------------------------------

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
    const std::size_t n = timedCalls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TimedCall& t = *timedCalls_[i];
        if (t.cancelled || !t.ownerLife->alive) continue;
        Component& owner = *t.owner;
        if (time_.Of(owner.gameObject().clock()).time < t.nextAt) continue;
        if (!owner.gameObject().activeInHierarchy()) continue;
        if (t.interval > 0)
            t.nextAt += t.interval;
        else
            t.cancelled = true;
        auto fn = t.fn;  // the call may cancel (and so free) its own entry
        Guarded(owner, "Invoke", fn);
    }
    std::erase_if(timedCalls_, [](const std::unique_ptr<TimedCall>& t) { return t->cancelled || !t->ownerLife->alive; });
}

// ---- scenes -----------------------------------------------------------------------

void Application::RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder) {
    sceneBuilders_[buildIndex] = {std::move(name), std::move(builder)};
}

int Application::SceneIndexOf(std::string_view name) const {
    for (const auto& [index, entry] : sceneBuilders_)
        if (entry.first == name) return index;
    return -1;
}

void Application::RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    if (!sceneBuilders_.contains(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
        return;
    }
    if (!inFrame_ && !op) return LoadSceneNow(buildIndex);
    int frames = op ? 1 : 0;
    pendingLoads_.push_back({buildIndex, std::move(op), frames});
}

void Application::ProcessSceneLoad() {
    if (pendingLoads_.empty()) return;
    std::vector<PendingLoad> still;
    std::vector<PendingLoad> ready;
    for (auto& load : pendingLoads_) {
        if (load.framesLeft-- > 0) {
            if (load.op) load.op->progress_ = 0.9f;
            still.push_back(load);
        } else {
            ready.push_back(load);
        }
    }
    pendingLoads_ = std::move(still);
    for (auto& load : ready) {
        LoadSceneNow(load.buildIndex);
        if (load.op) {
            load.op->progress_ = 1;
            load.op->done_ = true;
        }
    }
}

void Application::DestroyRoots(const std::function<bool(GameObject&)>& which) {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform().parent() && which(*go)) roots.push_back(go.get());
    bool wasInFrame = std::exchange(inFrame_, true);
    for (GameObject* go : roots) MarkDestroy(*go);
    inFrame_ = wasInFrame;
    RemovePending();
}

void Application::LoadSceneNow(int buildIndex) {
    DestroyRoots([this](GameObject& go) { return &go.scene() == activeScene_.get(); });
    FreeAllKept();
    activeScene_->loaded_ = false;
    const auto& [name, builder] = sceneBuilders_.at(buildIndex);
    activeScene_ = std::make_unique<Scene>(name, buildIndex);
    ConstructionScope scope(*this);
    builder();
}

// ---- templates ----------------------------------------------------------------------

void Application::RegisterPrefab(std::string name, Prefab::Factory factory, bool pooled) {
    Template& entry = prefabs_[std::move(name)];
    if (entry.pool) {
        // What the replaced factory built is not the new template's: it is freed when removed.
        FreeKept(*entry.pool);
        for (auto& go : objects_)
            if (go->pool_ == entry.pool.get()) go->pool_ = nullptr;
    }
    entry.factory = std::move(factory);
    entry.pool = pooled ? std::make_unique<PrefabPool>() : nullptr;
}

bool Application::HasPrefab(std::string_view name) const { return prefabs_.find(name) != prefabs_.end(); }

GameObject& Application::InstantiatePrefab(std::string_view name, Transform* parent, std::optional<Vec2> position,
                                           float rotation) {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) throw std::out_of_range("unknown template \"" + std::string(name) + "\"");
    PrefabPool* pool = it->second.pool.get();
    // Within a build the hooks wait for the build's end; a kept tree would
    // hear them at once, so a nested instance is built fresh.
    if (pool && !pool->kept.empty() && constructionDepth_ == 0) return Reuse(*pool, parent, position, rotation);
    ConstructionScope scope(*this);
    GameObject& root = CreateObject(std::string(name), parent);
    PlaceRoot(root, nullptr, position, rotation);
    it->second.factory(root);
    if (pool) {
        root.pool_ = pool;
        if (pool->parts.empty()) Describe(*pool, root);
    }
    return root;
}

void Application::PlaceRoot(GameObject& root, Transform* parent, std::optional<Vec2> position, float rotation) {
    Transform& t = root.transform_;
    if (parent) {
        t.Attach(*parent);
        root.SetSceneRecursive(parent->gameObject().scene());
    }
    if (position) {
        t.SetPosition(*position);
        t.SetRotation(rotation);
    }
}

// ---- pools of templates -----------------------------------------------------------

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), out);
}

}  // namespace

// The tree under root in creation order, into treeScratch_.
void Application::TreeInOrder(GameObject& root) {
    treeScratch_.clear();
    CollectTree(root, treeScratch_);
    std::sort(treeScratch_.begin(), treeScratch_.end(),
              [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; });
}

void Application::Describe(PrefabPool& pool, GameObject& root) {
    TreeInOrder(root);
    std::vector<Component*> components;
    for (GameObject* go : treeScratch_) {
        const Transform& t = go->transform_;
        pool.parts.push_back({t.localPosition(), t.localRotation(), t.localScale(), go->activeSelf_});
        for (auto& c : go->components_) components.push_back(c.get());
    }
    std::sort(components.begin(), components.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    for (Component* c : components) pool.componentsEnabled.push_back(c->enabled_);
}

// Marks the tree of the pooled root removed[at] for its pool when it is
// still the template's shape and went whole: its removal marked every part
// of it, in the order walked here, and none was removed on its own first.
void Application::KeepForReuse(const std::vector<GameObject*>& removed, std::size_t at,
                               const std::vector<Component*>& removedAlone) {
    GameObject& root = *removed[at];
    if (root.parked_) return;  // inside a tree kept whole
    std::vector<GameObject*>& tree = treeScratch_;
    tree.clear();
    CollectTree(root, tree);
    if (removed.size() - at < tree.size() || !std::equal(tree.begin(), tree.end(), removed.begin() + static_cast<std::ptrdiff_t>(at)))
        return;
    std::size_t components = 0;
    for (GameObject* go : tree) {
        components += go->components_.size();
        for (auto& c : go->components_)
            if (std::find(removedAlone.begin(), removedAlone.end(), c.get()) != removedAlone.end()) return;
    }
    const PrefabPool& pool = *root.pool_;
    if (tree.size() != pool.parts.size() || components != pool.componentsEnabled.size()) return;
    for (GameObject* go : tree) go->parked_ = true;
    parking_.push_back(&root);
}

void Application::Shelve(GameObject& root) {
    TreeInOrder(root);
    auto& kept = root.pool_->kept;
    kept.insert(kept.end(), treeScratch_.begin(), treeScratch_.end());
}

GameObject& Application::Reuse(PrefabPool& pool, Transform* parent, std::optional<Vec2> position, float rotation) {
    RemovalHold hold(*this);
    const std::size_t firstObject = objects_.size();
    const std::size_t firstComponent = components_.size();
    ReviveLastTree(pool);
    GameObject& root = *objects_[firstObject];
    PlaceRoot(root, parent, position, rotation);
    for (std::size_t i = firstObject; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        Transform* up = go.transform_.parent();
        go.activeInHierarchy_ = go.activeSelf_ && (!up || up->gameObject().activeInHierarchy_);
    }
    // A hook may make objects; they join the lists after the tree's.
    const std::size_t lastComponent = components_.size();
    for (std::size_t j = firstComponent; j < lastComponent; ++j) {
        Component& c = *components_[j];
        Guarded(c, "OnReuse", [&c] { c.OnReuse(); });
    }
    for (std::size_t j = firstComponent; j < lastComponent; ++j) {
        Component& c = *components_[j];
        if (c.alive() && !c.destroyPending_ && c.gameObject().activeInHierarchy_) OnActiveChanged(c, true);
    }
    return root;
}

// Moves the pool's last tree to the end of the loop's lists, alive and
// numbered as new, in the template's state; no hook runs yet.
void Application::ReviveLastTree(PrefabPool& pool) {
    const std::size_t n = pool.parts.size();
    const std::size_t firstObject = objects_.size();
    const std::size_t firstComponent = components_.size();
    for (auto it = pool.kept.end() - static_cast<std::ptrdiff_t>(n); it != pool.kept.end(); ++it)
        objects_.emplace_back(*it);
    pool.kept.resize(pool.kept.size() - n);
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& go = *objects_[firstObject + i];
        const PrefabPool::Part& part = pool.parts[i];
        go.Revive();
        go.transform_.Revive();
        go.parked_ = false;
        go.destroyPending_ = false;
        go.order_ = nextObjectOrder_++;
        go.scene_ = activeScene_.get();
        go.activeSelf_ = part.activeSelf;
        go.ForgetLookups();
        // The root is placed by Instantiate, as a new one is.
        go.transform_.SetLocalPosition(i > 0 ? part.localPosition : Vec2{});
        go.transform_.SetLocalRotation(i > 0 ? part.localRotation : 0);
        go.transform_.SetLocalScale(part.localScale);
        for (auto& c : go.components_) components_.push_back(c.get());
    }
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(components_.begin() + static_cast<std::ptrdiff_t>(firstComponent), components_.end(), byOrder);
    for (std::size_t j = firstComponent; j < components_.size(); ++j) {
        Component& c = *components_[j];
        c.Revive();
        c.order_ = nextComponentOrder_++;
        c.enabled_ = pool.componentsEnabled[j - firstComponent];
        c.destroyPending_ = false;
        c.started_ = false;
        c.updates_ = true;
        c.lateUpdates_ = true;
    }
}

// The kept objects hear OnDestroy and are freed, children before parents.
void Application::FreeKept(PrefabPool& pool) {
    std::vector<GameObject*> kept;
    kept.swap(pool.kept);
    for (GameObject* go : kept)
        for (auto& c : go->components_)
            if (c->awakened_) Guarded(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) delete *it;
}

void Application::FreeAllKept() {
    for (auto& [name, entry] : prefabs_)
        if (entry.pool) FreeKept(*entry.pool);
}

}  // namespace engine
